#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/published.h"
#include "platform/ui/widgetset.h"

class TResources;
struct TControlClass;

class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

// When set, creating a form class that has no layout resource fails instead of giving an
// empty form.
extern bool RequireDerivedFormResource;

enum class TPosition { poDesigned, poScreenCenter };

// A top-level window. Left and Top place its outer frame on the screen; ClientWidth and
// ClientHeight give the size of its client area.
class TForm : public TPeered<TFormPeer>, public TLayoutResolver {
public:
    using TPeered::TPeered;
    ~TForm() override;

    std::string Caption;
    int ClientWidth = 0;
    int ClientHeight = 0;
    TPosition Position = TPosition::poDesigned;

    // The form's own canvas. Outside painting it holds no device context.
    TCanvas Canvas;

    // The controls in the order the layout created them.
    const std::vector<TControl*>& Controls() const { return controls_; }

    // The controls that can take the focus, in tab order (equal TabOrder values keep the
    // order of creation).
    std::vector<TControl*> TabOrderList() const;
    // The control that takes the focus when the form is shown: the first in tab order.
    TControl* FirstFocus() const;

    bool ReadProperty(const TLayoutProperty& property, TLayoutResolver& names) override;

    // Reads the layout resource named after the form class (upper-cased) and applies it:
    // creates the controls, fills the published fields and binds the handlers.
    void ReadLayout(const TResources& resources, std::string_view className, TPublishedMembers published);
    // Applies a layout already read; the root object must be of the form's class.
    void ApplyLayout(const TLayoutObject& layout, std::string_view className, TPublishedMembers published);

    // The published handler an event property names.
    TNotifyEvent ResolveHandler(const TLayoutProperty& property) override;
    // The control of the form that a reference property names.
    TControl* ResolveControl(const TLayoutProperty& property) override;

    // Makes the form's window and then its controls' through the widget set, and gives the
    // window the tab order. The user's actions on the controls go to the dispatcher.
    TFormPeer& CreateHandle(TWidgetSet& widgetSet, TEventDispatcher& events);

    // Has screen readers speak the text now, wherever the focus is; nothing before the window
    // exists.
    void Announce(const std::string& text);

private:
    void CreateControl(const TLayoutObject& layout);

    std::vector<TControl*> controls_;
    // The class of each control, in the same order.
    std::vector<const TControlClass*> classes_;
    TPublishedMembers published_;
};
