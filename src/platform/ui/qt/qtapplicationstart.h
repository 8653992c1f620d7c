#pragma once

#include <QApplication>
#include <memory>

// Makes the program's QApplication, which connects to the window system. When no window
// system can be reached, Qt would abort the program with advice to reinstall it; instead this
// prints one line on standard error that names the display it tried, and ends the program
// with exit code 1. What Qt reports while it starts is passed on once it has started, except
// what it said of the platform plugins it gave up for another.
std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv);
