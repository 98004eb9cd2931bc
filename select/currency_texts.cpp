/*
 * Chooses between two wordings by a single test, so any language other than Japanese gets the
 * English text. No state is kept: the diamond, meter and rating code passes in the runtime's
 * language at each call and gets a fresh value back.
 */
#include "select/currency_texts.h"

namespace selection::currency {
namespace {

bool japanese(rt::Language language) {
    return language == rt::Language::Japanese;
}

}  // namespace

std::string rewardButtonText(rt::Language language) {
    // The second line is indented with ideographic spaces (U+3000) under the full-width colon.
    return japanese(language) ? "AD：動画を見て\n\u3000\u3000\u3000ダイアモンド"
                              : "AD：Watch videos\n\u3000\u3000\u3000\u3000\u3000 for gems";
}

std::string toNextModeCaption(rt::Language language) {
    return japanese(language) ? "つぎのモードまで" : " To next mode";
}

std::string toEndOfModeCaption(rt::Language language) {
    return japanese(language) ? "モードクリアまで" : "To end of mode";
}

std::string newModeMessage(rt::Language language) {
    return japanese(language) ? "あたらしいモードが、かいほうされました"
                              : "  A new mode is open now.  ";
}

// The strings fill rt::RatingContent by position, so both lists need the same nine entries in the
// same order. A swapped pair would still compile and show a wording in the wrong place of the
// dialog.
rt::RatingContent ratingContent(rt::Language language) {
    if (japanese(language))
        return {"ころりんパズルころころくじら",
                "アプリは楽しいですか？\u3000★はいくつでしょうか？",
                "感想をメールしますか？",
                "レビューをつけて応援してくれるとうれしいな！！",
                "またあとで♡",
                "★をつけない",
                "レビューする！",
                "キャンセル",
                "メールを送る"};
    return {"KOROKOROKUJIRA PUZZLE",
            "How would you like this game?",
            "Would you like to send feedback?",
            "Please send a review for the game.",
            "Meybe later.",
            "No thanks.",
            "SEND A REVIEW!",
            "Cancel",
            "Send a mail."};
}

}  // namespace selection::currency
