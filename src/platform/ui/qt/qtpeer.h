#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "platform/ui/peers.h"
#include "platform/ui/qt/qttext.h"

// What every peer of the Qt back end has: it owns its control's widget, and gives the widget
// the control's accessible description. The pointer forgets a widget that Qt already destroyed
// with its parent, so nothing is deleted twice.
template <class TInterface, class TWidget = QWidget>
class TQtPeer : public TInterface {
public:
    explicit TQtPeer(TWidget* widget) : widget_(widget) {}
    TQtPeer(const TQtPeer&) = delete;
    TQtPeer& operator=(const TQtPeer&) = delete;
    ~TQtPeer() override { delete widget_.data(); }

    void SetAccessibleDescription(const std::string& text) override {
        // Qt tells assistive technology of the change.
        if (widget_) widget_->setAccessibleDescription(Utf8ToQString(text));
    }

protected:
    // Null once Qt has destroyed the widget.
    TWidget* Widget() const { return widget_.data(); }

private:
    QPointer<TWidget> widget_;
};

// The peer of a control that needs nothing but its widget, such as a button or a label.
using TQtControlPeer = TQtPeer<TControlPeer>;
