#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

// The game's fuzz targets: each takes one input of arbitrary bytes, feeds it to parsers of
// outside data, and aborts with a message when an invariant breaks. libFuzzer drives them
// (fuzz_<name> programs, built with KOROKUJI_FUZZ=ON and clang); an ordinary test replays the
// committed corpus and every regression case through the same functions.
namespace fuzz {

using Target = int (*)(const uint8_t* data, size_t size);

// Stage strings and the board model: parse and print agree, generated boards are solved,
// turns and exchanges keep every home on the board once.
int stageBoard(const uint8_t* data, size_t size);
// Base64, stored boolean arrays and date stamps: round trips and strict rejection.
int progressCodecs(const uint8_t* data, size_t size);
// A QA script run in-process against the game on a memory store.
int qaScript(const uint8_t* data, size_t size);
// What icon adverts download: the list (fields never hold separators, the adverts read back)
// and the pictures' headers (sizes within the limits).
int iconAdverts(const uint8_t* data, size_t size);
// The select screen started on a store holding anything at all in the keys it reads.
int selectState(const uint8_t* data, size_t size);

struct NamedTarget {
    const char* name;  // also the folder of its corpus and regression cases
    Target run;
};
inline constexpr NamedTarget kTargets[] = {
    {"stage_board", stageBoard},   {"progress_codecs", progressCodecs}, {"qa_script", qaScript},
    {"icon_adverts", iconAdverts}, {"select_state", selectState},
};

// Stops the run with `what` when `condition` does not hold (libFuzzer keeps the input).
void require(bool condition, const char* what);

}  // namespace fuzz
