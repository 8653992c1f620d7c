#pragma once

#include <QLineEdit>
#include <QPointer>

#include "platform/ui/peers.h"
#include "platform/ui/qt/qtcontrolpeer.h"

// Owns the line edit of a TEdit and passes its text to and from the component layer in UTF-8.
class TQtEditPeer : public TTextPeer {
public:
    explicit TQtEditPeer(QLineEdit* edit) : owner_(edit), edit_(edit) {}

    std::string GetText() const override;
    void SetText(const std::string& text) override;
    void SetAccessibleDescription(const std::string& text) override { owner_.SetAccessibleDescription(text); }

private:
    TQtControlPeer owner_;
    QPointer<QLineEdit> edit_;
};
