#include "tests/layout/screens.h"

namespace layout {

const std::vector<Screen>& screens() {
    static const std::vector<Screen> kScreens = {
        {"title_new_player", "scene Title\nwait 3"},
    };
    return kScreens;
}

}  // namespace layout
