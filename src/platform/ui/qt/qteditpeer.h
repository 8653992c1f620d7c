#pragma once

#include <QLineEdit>

#include "platform/ui/peers.h"
#include "platform/ui/qt/qtpeer.h"

// Owns the line edit of a TEdit and passes its text to and from the component layer in UTF-8.
class TQtEditPeer : public TQtPeer<TEditPeer, QLineEdit> {
public:
    using TQtPeer::TQtPeer;

    std::string GetText() const override;
    void SetText(const std::string& text) override;
};
