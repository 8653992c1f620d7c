#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"
#include "controls.h"
#include "published.h"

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
class TForm : public TControl {
public:
    using TControl::TControl;
    ~TForm() override;

    std::string Caption;
    int ClientWidth = 0;
    int ClientHeight = 0;
    TPosition Position = TPosition::poDesigned;

    // The form's own canvas. Outside painting it holds no device context.
    TCanvas Canvas;

    // The controls in the order the layout created them.
    const std::vector<TControl*>& Controls() const { return controls_; }

    bool ReadProperty(const TLayoutProperty& property, TForm& form) override;

    // Reads the layout resource named after the form class (upper-cased) and applies it:
    // creates the controls, fills the published fields and binds the handlers.
    void ReadLayout(std::string_view className, TPublishedMembers published);
    // Applies a layout already read; the root object must be of the form's class.
    void ApplyLayout(const TLayoutObject& layout, std::string_view className, TPublishedMembers published);

    // The published handler an event property names.
    TNotifyEvent BindPublishedHandler(const TLayoutProperty& property);

private:
    void CreateControl(const TLayoutObject& layout);

    std::vector<TControl*> controls_;
    TPublishedMembers published_;
};
