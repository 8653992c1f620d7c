#pragma once

#include <QWidget>

class TForm;

// The top-level window of a form, with a widget for each of its controls. Closing it ends the
// message loop.
class TQtFormWindow : public QWidget {
    Q_OBJECT

public:
    // Makes the window and the controls' widgets and attaches each as the peer of its control,
    // which then owns it. The window is not shown yet.
    static TQtFormWindow& Create(TForm& form);

    // Shows the window with the frame at the form's position and puts the focus on the first
    // control in tab order that can take it.
    void ShowForm();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit TQtFormWindow(TForm& form);

    TForm& form_;
    QWidget* firstFocus_ = nullptr;
};
