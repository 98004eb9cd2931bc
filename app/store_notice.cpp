/*
 * Words the warning for each kind of store trouble and puts it on screen in a canvas that outlives
 * scene changes and is removed by a timer.
 */
#include "app/store_notice.h"

#include "platform/core/runtime.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"

namespace {

// Counted from the call of showStoreNotice, whichever scenes come and go meanwhile.
constexpr double kShownSeconds = 6;

}  // namespace

std::string storeNoticeText(rt::StoreTrouble trouble, rt::Language language) {
    // Any language other than Japanese gets the English text.
    const bool ja = language == rt::Language::Japanese;
    switch (trouble) {
        case rt::StoreTrouble::None:
            return {};
        case rt::StoreTrouble::ReadOnly:
            return ja ? "セーブフォルダに書きこめません。\n"
                        "進みぐあいは、書きこめるようになったら保存します。"
                      : "The save folder cannot be written to.\n"
                        "Your progress is kept and saved when it can be.";
        case rt::StoreTrouble::InUse:
            return ja ? "ほかのプログラムがセーブファイルを使っています。\n"
                        "進みぐあいは、空いたら保存します。"
                      : "Another program is using the save file.\n"
                        "Your progress is kept and saved when it is free.";
        case rt::StoreTrouble::DiskFull:
            return ja ? "ディスクがいっぱいです。\n進みぐあいは、空きができたら保存します。"
                      : "The disk is full.\nYour progress is kept and saved when there is room.";
        case rt::StoreTrouble::Unwritable:
            return ja ? "セーブファイルに書きこめません。\n"
                        "進みぐあいは、書きこめるようになったら保存します。"
                      : "The save file cannot be written.\n"
                        "Your progress is kept and saved when it can be.";
    }
    // Reached only by a value that no case names; it gives the same empty text as None.
    return {};
}

void showStoreNotice(rt::Runtime& runtime, const std::string& text) {
    // A canvas of its own above every scene's, kept across the first scene changes (the splash,
    // the opening story) until it has been read.
    rt::Object& canvas = rt::kit::canvas(runtime, "StoreNotice");
    canvas.get<rt::Canvas>()->sortOrder = 1000;
    runtime.dontDestroyOnLoad(canvas);
    rt::Object& band = rt::kit::uiObject(runtime, "Band", canvas, {600, 104}, {0.5f, 1}, {0, -190});
    band.add<rt::Image>("", rt::Color{0.08f, 0.16f, 0.3f, 0.88f}).raycastTarget = false;
    // The text box is 24 units narrower and 12 lower than the band, which leaves a margin around
    // the words.
    rt::Label& label = *rt::kit::label(runtime, "Text", band, text, 22, {576, 92}).get<rt::Label>();
    label.color = {1, 1, 1, 1};
    // Schedules the removal and returns at once. As the canvas is kept across scene loads, leaving
    // this out would keep the notice up.
    runtime.destroy(canvas, kShownSeconds);
}
