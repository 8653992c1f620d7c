#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "platform/ui/component.h"
#include "platform/ui/form.h"
#include "platform/ui/resources.h"
#include "platform/ui/widgetset.h"

// The application object: owns the forms, runs the message loop and reports failures that
// escape an event handler in the error box. Forms read their layouts from the resources given.
class TApplication : public TComponent, public TEventDispatcher {
public:
    TApplication(TWidgetSet& widgetSet, const TResources& resources)
        : TComponent(nullptr), widgetSet_(widgetSet), resources_(resources) {}

    // Loads the application icon.
    void Initialize();

    // Creates a form of class T, owned by the application, into the caller's variable, which is
    // set before the constructor runs. The first form created becomes the main form.
    template <class T>
    void CreateForm(T*& reference);

    // Makes the main form's window, shows it with the focus on the first control in tab order,
    // and dispatches events until it closes or the error box ends the program. Does nothing
    // without a main form.
    void Run();

    TForm* MainForm() const { return mainForm_; }
    std::string Title() const;
    bool Terminated() const { return terminated_; }

    // Calls one of the program's handlers. A failure that escapes it goes to the error box; no
    // exception leaves this function. Once the program is ending, handlers are no longer called.
    void Dispatch(const std::function<void()>& handler) noexcept override;

    // Shows the error box for a failure. OK goes on; any other answer ends the program.
    void HandleException(std::exception_ptr failure) noexcept;

    // The error box's answer for a failure; used for failures during start-up.
    TErrorBoxAnswer ShowException(std::exception_ptr failure);

private:
    TWidgetSet& widgetSet_;
    const TResources& resources_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
};

// The one application object, made before the program's start-up runs.
extern TApplication* Application;

template <class T>
void TApplication::CreateForm(T*& reference) {
    // Storage first, so that the variable already points at the form while it is built.
    void* storage = ::operator new(sizeof(T));
    reference = static_cast<T*>(storage);
    std::unique_ptr<T> form;
    try {
        form.reset(new (storage) T(this));
    } catch (...) {
        reference = nullptr;
        ::operator delete(storage);
        throw;
    }
    try {
        form->ReadLayout(resources_, T::ClassName, T::PublishedMembers());
    } catch (...) {
        reference = nullptr;
        throw;
    }
    if (mainForm_ == nullptr) mainForm_ = form.get();
    InsertComponent(std::move(form));
}
