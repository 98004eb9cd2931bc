/*
 * Gives the rating dialog its look and contact details: picture names fixed here, store address
 * and feedback mail taken from build definitions, with defaults when the build sets none.
 */
#include "select/currency_panel.h"

// Values of the build (select/CMakeLists.txt).
#ifndef KOROKUJI_STORE_URL
#define KOROKUJI_STORE_URL ""
#endif
#ifndef KOROKUJI_FEEDBACK_MAIL
#define KOROKUJI_FEEDBACK_MAIL ""
#endif

namespace selection {

rt::RatingDialogStyle ratingDialogStyle() {
    rt::RatingDialogStyle style;
    style.panelPicture = "UI/panel";
    style.buttonPicture = "UI/button";
    style.starPicture = "Currency/star";
    style.storeUrl = KOROKUJI_STORE_URL;
    style.feedbackAddress = KOROKUJI_FEEDBACK_MAIL;
    return style;
}

}  // namespace selection
