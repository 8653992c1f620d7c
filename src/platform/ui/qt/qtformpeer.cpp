/*
 * Keeps a table of the form's controls and their widgets, which Adopt fills and the later calls
 * search. A control must be adopted before SetTabOrder or Show can find its widget. Adopt copies
 * the control's place and texts as they are at that moment.
 */
#include "platform/ui/qt/qtformpeer.h"

#include <QScreen>
#include <algorithm>

#include "platform/ui/form.h"
#include "platform/ui/qt/qttext.h"

TQtFormPeer::TQtFormPeer(const TForm& form, TEventDispatcher& events)
    : TQtPeer(new TQtFormWindow(form)), form_(form), events_(events), announcer_(new TQtAnnouncer(Window())) {}

void TQtFormPeer::Adopt(const TControl& control, QWidget* widget) {
    widget->setFocusPolicy(control.CanFocus() ? Qt::StrongFocus : Qt::NoFocus);
    widget->setGeometry(control.Left, control.Top, control.Width, control.Height);
    widget->setAccessibleName(Utf8ToQString(control.AccessibleName));
    widget->setAccessibleDescription(Utf8ToQString(control.AccessibleDescription()));
    widgets_.emplace_back(&control, widget);
}

QWidget* TQtFormPeer::WidgetOf(const TControl* control) const {
    const auto found = std::find_if(widgets_.begin(), widgets_.end(),
                                    [control](const auto& w) { return w.first == control; });
    // Also null once Qt has destroyed the widget, since the table's pointer then clears itself.
    return found != widgets_.end() ? found->second.data() : nullptr;
}

void TQtFormPeer::SetTabOrder(std::span<TControl* const> tabOrder) {
    // Links neighbours: A, B, C gives (A, B), then (B, C). Fewer than two controls need no link.
    for (std::size_t i = 1; i < tabOrder.size(); ++i) {
        QWidget::setTabOrder(WidgetOf(tabOrder[i - 1]), WidgetOf(tabOrder[i]));
    }
}

void TQtFormPeer::Show(TControl* firstFocus) {
    if (form_.Position == TPosition::poScreenCenter && Window()->screen() != nullptr) {
        // A 400 by 300 window on a 1920 by 1080 area at (0, 0) goes to (959 - 199, 539 - 149) =
        // (760, 390).
        Window()->move(Window()->screen()->availableGeometry().center() - Window()->rect().center());
    } else {
        Window()->PlaceFrame(QPoint(form_.Left, form_.Top));
    }
    Window()->show();
    if (QWidget* focus = WidgetOf(firstFocus)) focus->setFocus(Qt::OtherFocusReason);
}

void TQtFormPeer::Announce(const std::string& text) {
    if (announcer_) announcer_->Announce(Utf8ToQString(text));
}
