#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/ui/peers.h"

// Owns the widget of a control. The pointer forgets a widget that Qt already destroyed with
// its parent, so nothing is deleted twice.
class TQtControlPeer : public TControlPeer {
public:
    explicit TQtControlPeer(QWidget* widget) : widget_(widget) {}
    TQtControlPeer(const TQtControlPeer&) = delete;
    TQtControlPeer& operator=(const TQtControlPeer&) = delete;
    ~TQtControlPeer() override;

    void SetAccessibleDescription(const std::string& text) override;

private:
    QPointer<QWidget> widget_;
};
