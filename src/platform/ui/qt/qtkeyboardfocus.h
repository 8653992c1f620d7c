#pragma once

class QWidget;

// Makes Qt learn that the window system's keyboard focus is on the window, where it is and Qt does not
// know it. An X window manager may give the focus to a window while a modal box blocks it
// (KWin does on a click), and when the box closes, the window already has it: the X server
// reports no change, and Qt would leave the window without an active control, its keys going to
// the control that had the focus last without the control knowing.
void AgreeOnKeyboardFocus(QWidget& window);
