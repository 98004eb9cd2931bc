#pragma once
#include <algorithm>

#include "board_solver.h"
#include "puzzle_world.h"

// One player action: a drag of one tile onto another, or a tap.
struct Action {
    rt::Object* tile;
    rt::Object* onto;  // nullptr: a tap
};

// The actions that solve the board as it stands: drags that bring every tile to its cell of a
// solution (exchange play), then the taps that turn each tile to its solution's rotation.
inline std::vector<Action> solvingActions(const PuzzleWorld& w, bool movable) {
    SceneBoard board = readSceneBoard(w.runtime);
    const std::optional<Solution> sol = solveBoard(board, movable);
    std::vector<Action> actions;
    if (!sol) return actions;
    std::vector<int> cellOf = board.cellOf;  // follows the planned exchanges
    auto tileOn = [&](int k) {
        for (size_t t = 0; t < cellOf.size(); ++t)
            if (cellOf[t] == k) return static_cast<int>(t);
        return -1;
    };
    for (int k = 0; movable && k < board.shape.positions(); ++k) {
        const int want = sol->tileAt[static_cast<size_t>(k)];
        const int have = want < 0 ? -1 : tileOn(k);
        if (want < 0 || have == want) continue;
        actions.push_back(
            {board.tiles[static_cast<size_t>(want)], board.tiles[static_cast<size_t>(have)]});
        std::swap(cellOf[static_cast<size_t>(want)], cellOf[static_cast<size_t>(have)]);
    }
    for (size_t t = 0; t < board.tiles.size(); ++t) {
        const int k = cellOf[t];
        const int taps = ((sol->turnsAt[static_cast<size_t>(k)] - board.turns[t]) % 4 + 4) % 4;
        for (int i = 0; i < taps; ++i) actions.push_back({board.tiles[t], nullptr});
    }
    // Cut the plan where the board is first solved (another arrangement may come first), so
    // that its last action is the one that solves it.
    puzzle::Board model = board.model();
    std::vector<int> at = board.cellOf;
    auto index = [&](const rt::Object* o) {
        return static_cast<size_t>(std::find(board.tiles.begin(), board.tiles.end(), o) -
                                   board.tiles.begin());
    };
    for (size_t i = 0; i < actions.size(); ++i) {
        const size_t a = index(actions[i].tile);
        if (actions[i].onto) {
            const size_t b = index(actions[i].onto);
            model.exchange(at[a], at[b]);
            std::swap(at[a], at[b]);
        } else {
            model.turn(at[a], 1);
        }
        if (model.isSolved()) {
            actions.resize(i + 1);
            break;
        }
    }
    return actions;
}

// Performs an action through the pointer, where the tiles stand now.
inline void perform(PuzzleWorld& w, const Action& a) {
    if (a.onto)
        w.drag(a.tile->position(), a.onto->position());
    else
        w.tap(*a.tile);
}

// Plays actions[from, to) with `pause` seconds after each.
inline void performAll(PuzzleWorld& w, const std::vector<Action>& actions, size_t from, size_t to,
                       double pause = 0.3) {
    for (size_t i = from; i < to && i < actions.size(); ++i) {
        perform(w, actions[i]);
        w.run(pause);
    }
}
