#include "platform/core/backend.h"

#include "platform/core/picture_bytes.h"

namespace rt {

Backend::AddedPicture Backend::addPicture(std::string_view bytes) {
    const PictureCheck check = checkPictureBytes(bytes);
    if (!check.header) return {{}, 0, 0, check.error};
    // Names no resource can have: resource names are folder paths without "#".
    return {"#picture" + std::to_string(++pictures_),
            static_cast<int>(check.header->width),
            static_cast<int>(check.header->height),
            {}};
}

}  // namespace rt
