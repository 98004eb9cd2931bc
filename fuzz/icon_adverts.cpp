// What the icon adverts download, under arbitrary bytes as a broken or hostile server may send
// them: the advert list (a text, made valid UTF-8 first) and the pictures' headers.
#include <string>
#include <string_view>
#include <vector>

#include "ads/icon_list.h"
#include "fuzz/targets.h"
#include "platform/base/utf8.h"
#include "platform/core/picture_bytes.h"

namespace fuzz {
namespace {

bool holdsAny(std::string_view field, std::string_view characters) {
    return field.find_first_of(characters) != std::string_view::npos;
}

void checkPicture(std::string_view bytes) {
    const rt::PictureCheck check = rt::checkPictureBytes(bytes);
    // Exactly one of the two must be present: a header with an empty error, or an error without a
    // header.
    require(check.header.has_value() == check.error.empty(),
            "a picture check gives a header or a reason");
    if (!check.header) return;
    const rt::PictureHeader& h = *check.header;
    // Both sides are checked against their limit before they are multiplied, so the product is
    // formed only from bounded numbers.
    require(h.width >= 1 && h.height >= 1 && h.width <= rt::kMaxPictureSide &&
                h.height <= rt::kMaxPictureSide && h.width * h.height <= rt::kMaxPicturePixels,
            "an accepted picture has a size within the limits");
}

}  // namespace

// Uses the same input twice: raw, as a picture, and then repaired to valid UTF-8, as an advert
// list that is parsed, written out again and parsed once more.
int iconAdverts(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkPicture(bytes);
    const std::string text = rt::toValidUtf8(bytes);
    require(rt::toValidUtf8(text) == text, "valid UTF-8 stays as it is");
    const std::vector<ads::IconData> adverts = ads::parseIconList(text);
    // This first line must yield no advert, or the comparison at the end would find one too many.
    std::string rebuilt = "header\n";
    for (const ads::IconData& advert : adverts) {
        for (const std::string* field :
             {&advert.text, &advert.iconURL, &advert.iOSURL, &advert.androidURL}) {
            // A comma or line end inside a field would split it when the list is rebuilt and read
            // again.
            require(!holdsAny(*field, ",\r\n"), "an advert's field holds no comma or line end");
        }
        const std::string caption = ads::iconCaption(advert.text);
        // Each # is replaced by a single character, so "a#b" must still be three long.
        require(caption.size() == advert.text.size() && !holdsAny(caption, "#"),
                "a caption turns every # into a line break");
        // The field order must match the parser's. Rows end in CRLF while the header line ends in
        // LF, so both endings are read.
        rebuilt += advert.text + "," + advert.iconURL + "," + advert.iOSURL + "," +
                   advert.androidURL + "\r\n";
    }
    require(ads::parseIconList(rebuilt) == adverts,
            "a list written from its adverts reads back the same");
    return 0;
}

}  // namespace fuzz
