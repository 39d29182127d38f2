// Icons and strings of the program's resources.
#include "platform/qt/gdi_objects.h"
#include "platform/qt/utf8_text.h"
#include "platform/resources/resources.h"

HICON LoadIconA(HINSTANCE, LPCSTR iconName) {
    if (!IS_INTRESOURCE(iconName))
        return nullptr;
    return platform::qt::ProgramIcon(static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(iconName)));
}

int LoadStringA(HINSTANCE, UINT id, LPSTR buffer, int bufferSize) {
    namespace resources = platform::resources;
    const std::string text = resources::LoadString(resources::ProgramResources(), id, resources::kLangUsEnglish);
    return platform::qt::CopyUtf8(QString::fromStdString(text), buffer, bufferSize);
}
