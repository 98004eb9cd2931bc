/*
 * Checks how a request for a rating is shown, answered and switched off, using a recorder that is
 * answered in code and a dialog that is driven by simulated presses. Both take the same content
 * and a callback, and a small collector gathers what the callback receives. The recorder holds an
 * answer until the next frame, so the tests run frames between answering and checking. Links the
 * dialog opens are caught in a list instead of leaving the program, and the building of a mail
 * link is also checked by itself.
 */
#include "platform/services/rating/rating.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/kit/scene_kit.h"
#include "platform/services/rating/rating_dialog.h"
#include "platform/services/rating/rating_recorder.h"
#include "platform/ui/ui.h"
#include "test_world.h"
#include "tests/support/press_ui.h"

namespace {

// Each field has a different text, so a label check also shows which field was used: "Low" and
// "High" tell the two star questions apart, and "Title" turns up again as the mail subject.
rt::RatingContent sampleContent() {
    return {"Title", "Message", "Low", "High", "Later", "Never", "Review", "Cancel", "Mail"};
}

struct Answers {
    std::vector<rt::RatingAnswer> got;
    // The returned callback points back at this object, so the collector must stay in place and
    // outlive the request it was given to.
    std::function<void(rt::RatingAnswer)> sink() {
        return [this](rt::RatingAnswer a) { got.push_back(a); };
    }
};

// Presses and releases the pointer on the centre of a UI object, as a player would.
void pressOn(TestWorld& w, const std::string& path) {
    rt::Object* o = w.runtime.findPath(path);
    // A failed ASSERT returns from this function only, and the calling test carries on. The check
    // on the whole hierarchy catches a button whose parent is hidden.
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path;
    support::pressUi(w, *o);
}

std::string textAt(TestWorld& w, const std::string& path) {
    rt::Object* o = w.runtime.findPath(path);
    // A missing object or label gives a text that no test expects, so the comparison fails with a
    // readable message instead of following a null pointer.
    return o && o->get<rt::Label>() ? o->get<rt::Label>()->text : "<none>";
}

TEST(RatingRecorder, RecordsTheRequestAndHandsTheAnswerToTheNextFrame) {
    TestWorld w;
    rt::RatingRecorder& rec = rt::installRatingRecorder(w.runtime);
    Answers answers;
    ASSERT_TRUE(rec.requestRating(sampleContent(), answers.sink()));
    EXPECT_EQ(w.runtime.service<rt::RatingService>(), &rec);
    EXPECT_EQ(textAt(w, "RatingService/RatingRequest/title"), "Title");
    EXPECT_EQ(textAt(w, "RatingService/RatingRequest/postponeButton"), "Later");
    EXPECT_FALSE(rec.requestRating(sampleContent(), answers.sink())) << "one request at a time";

    ASSERT_TRUE(rec.answer(rt::RatingAnswer::Rate));
    EXPECT_TRUE(answers.got.empty()) << "answers reach the game on the main loop, not inside";
    // The first answer is settled as soon as it is accepted, even though the callback has not run
    // yet. A second one in the same frame cannot replace it.
    EXPECT_FALSE(rec.answer(rt::RatingAnswer::Refuse)) << "answered already";
    w.frames(1);
    EXPECT_EQ(answers.got, std::vector{rt::RatingAnswer::Rate});
    EXPECT_EQ(w.runtime.findPath("RatingService/RatingRequest"), nullptr);
    EXPECT_FALSE(rec.answer(rt::RatingAnswer::Rate)) << "nothing open";

    // A postponed (or any answered) request shows again when asked again.
    EXPECT_TRUE(rec.requestRating(sampleContent(), answers.sink()));
    // Three requests were made, but the one refused while another was open is not recorded.
    EXPECT_EQ(rec.requests().size(), 2u);
}

TEST(RatingService, ARefusalSwitchesRequestsOffForGoodAcrossRuns) {
    TestWorld w;
    {
        rt::RatingRecorder& rec = rt::installRatingRecorder(w.runtime);
        rec.disableRatingRequests();
        Answers answers;
        EXPECT_FALSE(rec.requestRating(sampleContent(), answers.sink()));
        EXPECT_TRUE(rec.requests().empty());
    }
    // The next run keeps the same store: the dialog of a desktop shows nothing either.
    rt::RatingDialog& dialog = rt::installRatingDialog(w.runtime, {});
    // The switch was set through the recorder and is read through the dialog, so it has to live in
    // the world's store and not in either service.
    EXPECT_TRUE(dialog.requestsDisabled());
    EXPECT_FALSE(dialog.requestRating(sampleContent(), nullptr));
    EXPECT_EQ(w.runtime.findPath("RatingDialog"), nullptr);
}

struct DialogWorld : TestWorld {
    rt::RatingDialog& dialog;
    std::vector<std::string> opened;
    Answers answers;
    // The TestWorld base is built before the members, so runtime is ready when the dialog is
    // installed. Replacing openUrl keeps the tests from opening real links, and returning true
    // reports success to the dialog.
    DialogWorld()
        : dialog(rt::installRatingDialog(runtime, {.panelPicture = "UI/panel",
                                                   .buttonPicture = "UI/button",
                                                   .starPicture = "UI/star",
                                                   .storeUrl = "https://store.example/app",
                                                   .feedbackAddress = "team@example.com"})) {
        dialog.openUrl = [this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        };
        frames(1);
    }
    void open() { ASSERT_TRUE(dialog.requestRating(sampleContent(), answers.sink())); }
};

TEST(RatingDialog, StarsChooseBetweenTheFeedbackAndTheReviewQuestion) {
    DialogWorld w;
    w.open();
    EXPECT_EQ(textAt(w, "RatingDialog/RatingPanel/RatingTitle"), "Title");
    EXPECT_EQ(textAt(w, "RatingDialog/RatingPanel/RatingMessage"), "Message");
    EXPECT_EQ(textAt(w, "RatingDialog/RatingPanel/PostponeButton/PostponeButtonText"), "Later");
    EXPECT_EQ(textAt(w, "RatingDialog/RatingPanel/RefuseButton/RefuseButtonText"), "Never");
    // findPath also returns inactive objects, so the hidden panel can be asked for its state here,
    // as can the hidden buttons below.
    EXPECT_FALSE(w.runtime.findPath("RatingDialog/RatingPanel/RatingChoice")->activeSelf());

    const std::string choice = "RatingDialog/RatingPanel/RatingChoice/";
    // 3 is the highest count that leads to feedback and 4 the lowest that leads to a review. The
    // stars are pressed in one open dialog, so the step from 3 to 4 also checks that the buttons
    // swap.
    for (int stars : {1, 3}) {
        pressOn(w, "RatingDialog/RatingPanel/Star" + std::to_string(stars));
        EXPECT_EQ(w.dialog.stars(), stars);
        EXPECT_EQ(textAt(w, choice + "RatingChoiceMessage"), "Low");
        EXPECT_TRUE(w.runtime.findPath(choice + "FeedbackButton")->activeSelf());
        EXPECT_FALSE(w.runtime.findPath(choice + "RateButton")->activeSelf());
        EXPECT_TRUE(w.runtime.findPath(choice + "CancelButton")->activeSelf());
    }
    for (int stars : {4, 5}) {
        pressOn(w, "RatingDialog/RatingPanel/Star" + std::to_string(stars));
        EXPECT_EQ(textAt(w, choice + "RatingChoiceMessage"), "High");
        EXPECT_TRUE(w.runtime.findPath(choice + "RateButton")->activeSelf());
        EXPECT_FALSE(w.runtime.findPath(choice + "FeedbackButton")->activeSelf());
    }
    EXPECT_TRUE(w.opened.empty());
    pressOn(w, choice + "RateButton");
    w.frames(1);
    EXPECT_EQ(w.opened, std::vector<std::string>{"https://store.example/app"});
    EXPECT_EQ(w.answers.got, std::vector{rt::RatingAnswer::Rate});
    EXPECT_EQ(w.runtime.findPath("RatingDialog"), nullptr);
}

TEST(RatingDialog, EveryWayOutAnswersOnce) {
    struct Case {
        std::vector<std::string> presses;
        rt::RatingAnswer answer;
        std::vector<std::string> opened;
    };
    const std::string panel = "RatingDialog/RatingPanel/";
    const std::vector<Case> cases = {
        {{panel + "PostponeButton"}, rt::RatingAnswer::Postpone, {}},
        {{panel + "RefuseButton"}, rt::RatingAnswer::Refuse, {}},
        {{panel + "Star2", panel + "RatingChoice/CancelButton"}, rt::RatingAnswer::Postpone, {}},
        {{panel + "Star1", panel + "RatingChoice/FeedbackButton"},
         rt::RatingAnswer::Feedback,
         {"mailto:team@example.com?subject=Title"}},
    };
    for (const Case& c : cases) {
        DialogWorld w;
        w.open();
        for (const std::string& p : c.presses) pressOn(w, p);
        // The answer is compared as a list of exactly one, and the additional frame gives a
        // repeated answer the chance to show up.
        w.frames(2);
        EXPECT_EQ(w.answers.got, std::vector{c.answer}) << c.presses.back();
        EXPECT_EQ(w.opened, c.opened);
        EXPECT_FALSE(w.dialog.isOpen());
        EXPECT_FALSE(w.dialog.requestsDisabled())
            << "refusing is the game's call, not the dialog's";
    }
}

TEST(RatingDialog, TheDimmerHoldsPressesMeantForTheSceneBelow) {
    DialogWorld w;
    rt::Object& canvas = rt::kit::canvas(w.runtime);
    int pressed = 0;
    rt::kit::button(w.runtime, "Below", canvas, "", {}, {640, 1136}, {0.5f, 0.5f}, {},
                    [&pressed] { ++pressed; });
    w.open();
    // The button is active and passes the checks in pressOn, so a count of 0 means that the press
    // was caught above it.
    pressOn(w, "Canvas/Below");
    EXPECT_EQ(pressed, 0);
}

TEST(RatingDialog, TheMailSubjectIsPercentEncoded) {
    EXPECT_EQ(rt::feedbackMailUrl("a@b.jp", "KOROKOROKUJIRA PUZZLE"),
              "mailto:a@b.jp?subject=KOROKOROKUJIRA%20PUZZLE");
    // The first character is E3 81 93 in UTF-8, hence the expected start %E3%81%93. A raw & would
    // end the subject and begin a parameter named x, so it has to be encoded as well.
    const std::string url = rt::feedbackMailUrl("a@b.jp", "ころりん&x=1");
    EXPECT_EQ(url.rfind("mailto:a@b.jp?subject=%E3%81%93", 0), 0u) << url;
    EXPECT_EQ(url.find('&'), std::string::npos) << "no text of the title becomes a parameter";
    EXPECT_TRUE(rt::isOpenableUrl(url));
}

}  // namespace
