// Reads Xft.dpi and Quillpop.font from the display's resource database.
#include "popup/desktop_resources.h"

#include <X11/Xresource.h>

#include <cstring>

#include "popup/popup_geometry.h"

namespace {

// The value of a resource, or empty.
std::string resource_text(XrmDatabase database, const char *name, const char *class_name) {
    char *type = nullptr;
    XrmValue value{};
    if (XrmGetResource(database, name, class_name, &type, &value) == 0 || value.addr == nullptr) {
        return {};
    }
    // The text ends at its NUL or at value.size, whichever comes first, and is copied, since
    // value.addr points into the database.
    return {value.addr, strnlen(value.addr, value.size)};
}

}  // namespace

DesktopResources read_desktop_resources(Display *display) {
    DesktopResources resources;
    const char *text = XResourceManagerString(display);
    // Without resources the defaults stand: scale 1.0 and an empty font.
    if (text == nullptr) return resources;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(text);
    if (database == nullptr) return resources;
    // An unset Xft.dpi reaches scale_of_dpi as an empty string.
    resources.scale = scale_of_dpi(resource_text(database, "Xft.dpi", "Xft.Dpi").c_str());
    resources.font = resource_text(database, "Quillpop.font", "Quillpop.Font");
    // Both values are already copied out, so nothing returned refers to the database.
    XrmDestroyDatabase(database);
    return resources;
}
