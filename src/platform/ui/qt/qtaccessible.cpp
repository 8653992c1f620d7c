#include "platform/ui/qt/qtaccessible.h"

#include <QAccessibleWidget>

#include "platform/ui/accessibility.h"
#include "platform/ui/controls.h"
#include "platform/ui/qt/qtpaintbox.h"

namespace {

QString QtString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

class TQtPaintBoxAccessible : public QAccessibleWidget {
public:
    explicit TQtPaintBoxAccessible(TQtPaintBox* paintBox) : QAccessibleWidget(paintBox, QAccessible::Graphic) {}

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name:
            return QtString(PaintBoxAccessibleName);
        case QAccessible::Description:
            return QString::fromStdString(
                PictureDescription(static_cast<const TQtPaintBox*>(widget())->PaintBox().Surface()));
        default:
            return QAccessibleWidget::text(kind);
        }
    }
};

}  // namespace

QAccessibleInterface* AccessibleInterfaceFor(const QString& className, QObject* object) {
    if (className == QLatin1String("TQtFormWindow")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    if (className == QLatin1String("TQtPaintBox")) return new TQtPaintBoxAccessible(static_cast<TQtPaintBox*>(object));
    return nullptr;
}
