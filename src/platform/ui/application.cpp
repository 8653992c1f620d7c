/*
 * Runs the program's main window and stands between its event handlers and the window system.
 * Events come in through Dispatch, which passes an escaping failure to HandleException and so to
 * the error box. Once an answer other than OK sets the terminated flag, later handlers and
 * failures are dropped.
 */
#include "platform/ui/application.h"

#include "platform/ui/errorbox.h"
#include "platform/rtl/exception.h"

TApplication* Application = nullptr;

namespace {

// Rethrowing recovers the failure's type; the pointer must not be null. std::bad_alloc is caught
// before its base std::exception, which would otherwise take it.
std::string MessageOf(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::bad_alloc&) {
        return "Out of memory";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown failure";
    }
}

}  // namespace

void TApplication::Initialize() { widgetSet_.LoadApplicationIcon(resources_); }

void TApplication::Run() {
    if (mainForm_ == nullptr || terminated_) return;
    TFormPeer& window = mainForm_->CreateHandle(widgetSet_, *this);
    window.Show(mainForm_->FirstFocus());
    widgetSet_.Run(window);
}

std::string TApplication::Title() const {
    return TitleFromExecutablePath(widgetSet_.ExecutablePath(), widgetSet_.PathSeparators());
}

void TApplication::Dispatch(const std::function<void()>& handler) noexcept {
    if (terminated_) return;
    try {
        handler();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

TErrorBoxAnswer TApplication::ShowException(std::exception_ptr failure) {
    return widgetSet_.ShowErrorBox(Title(), ErrorBoxText(MessageOf(failure)));
}

void TApplication::HandleException(std::exception_ptr failure) noexcept {
    if (terminated_) return;
    TErrorBoxAnswer answer = TErrorBoxAnswer::Other;
    try {
        answer = ShowException(failure);
    } catch (...) {
        // A box that cannot be shown cannot be answered with OK.
    }
    if (answer == TErrorBoxAnswer::Ok) return;
    // Set before Quit, so that events arriving while the window system shuts down reach no
    // handler.
    terminated_ = true;
    widgetSet_.Quit();
}
