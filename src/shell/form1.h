#pragma once

#include <string_view>

#include "platform/ui/form.h"

// The main window: the paint box, the Build button, the length field and its label.
class TForm1 : public TForm {
public:
    static constexpr std::string_view ClassName = "TForm1";
    static TPublishedMembers PublishedMembers();

    using TForm::TForm;

    // Filled from the layout.
    TBitBtn* BitBtn1 = nullptr;
    TEdit* Edit1 = nullptr;
    TLabel* Label1 = nullptr;
    TPaintBox* PaintBox1 = nullptr;

    void BitBtn1Click(TObject* Sender);

private:
    void DrawCantor(double x, double y, double length);
};

extern TForm1* Form1;
