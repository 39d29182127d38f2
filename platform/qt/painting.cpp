#include "platform/qt/painting.h"

#include "platform/qt/dialog_window.h"
#include "platform/qt/gdi_objects.h"
#include "platform/qt/handle_table.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace platform::qt {
namespace {

struct DeviceContext {
    QImage image; // what the painter paints on when not on the widget
    std::unique_ptr<QPainter> painter;
    QColor background;
};

HandleTable<HDC, DeviceContext>& DeviceContexts() {
    static HandleTable<HDC, DeviceContext> contexts;
    return contexts;
}

} // namespace

bool FillBackground(HDC dc) {
    DeviceContext* context = DeviceContexts().Find(dc);
    if (!context)
        return false;
    const QPaintDevice* device = context->painter->device();
    context->painter->fillRect(0, 0, device->width(), device->height(), context->background);
    return true;
}

} // namespace platform::qt

using platform::qt::DeviceContexts;

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    using namespace platform::qt;
    WindowObject* target = WindowObject::FromHandle(window);
    if (!target || !paint)
        return nullptr;
    RECT client{};
    GetClientRect(window, &client);
    QWidget* widget = target->Widget();
    auto context = std::make_unique<DeviceContext>();
    context->background = widget->palette().color(widget->backgroundRole());
    auto* dialog = dynamic_cast<DialogWindow*>(target);
    if (dialog && dialog->InPaintEvent() && !widget->isMinimized()) {
        context->painter = std::make_unique<QPainter>(widget);
    } else {
        context->image = QImage(client.right, client.bottom, QImage::Format_ARGB32_Premultiplied);
        context->image.fill(Qt::transparent);
        context->painter = std::make_unique<QPainter>(&context->image);
    }
    paint->hdc = DeviceContexts().Add(std::move(context));
    paint->fErase = FALSE;
    paint->rcPaint = client;
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    using namespace platform::qt;
    DeviceContext* context = paint ? DeviceContexts().Find(paint->hdc) : nullptr;
    if (!context)
        return FALSE;
    context->painter->end();
    if (auto* dialog = dynamic_cast<DialogWindow*>(WindowObject::FromHandle(window));
        dialog && !context->image.isNull())
        dialog->KeepOffscreenPaint(context->image);
    DeviceContexts().Remove(paint->hdc);
    return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    using namespace platform::qt;
    DeviceContext* context = DeviceContexts().Find(dc);
    const QIcon* image = IconFromHandle(icon);
    if (!context || !image)
        return FALSE;
    image->paint(context->painter.get(), QRect(x, y, kIconSize, kIconSize));
    return TRUE;
}
