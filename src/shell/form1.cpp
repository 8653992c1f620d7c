#include "shell/form1.h"

#include "cantor/cantor.h"
#include "cantor/picturedescription.h"

TForm1* Form1 = nullptr;

TPublishedMembers TForm1::PublishedMembers() {
    static constexpr TPublishedMember members[] = {
        PublishedField<TForm1, TBitBtn, &TForm1::BitBtn1>("BitBtn1"),
        PublishedField<TForm1, TEdit, &TForm1::Edit1>("Edit1"),
        PublishedField<TForm1, TLabel, &TForm1::Label1>("Label1"),
        PublishedField<TForm1, TPaintBox, &TForm1::PaintBox1>("PaintBox1"),
        PublishedHandler<TForm1, &TForm1::BitBtn1Click>("BitBtn1Click"),
    };
    return members;
}

void TForm1::BitBtn1Click(TObject*) {
    // Should the length not convert, the box that BeginBuild cleared is all there is to see.
    PaintBox1->SetAccessibleDescription(BlankPictureDescription());
    const TCantorStart start = BeginBuild(PaintBox1->Canvas(), Canvas, Edit1->Text());
    DrawCantor(start.X, start.Y, start.Length);
    PaintBox1->SetAccessibleDescription(BuiltPictureDescription(start, PaintBox1->Canvas().ClipRect()));
    // The paint box never takes the focus, so a screen reader would not read its new
    // description by itself. A failed build says nothing here: its error box speaks for it.
    Announce(PaintBox1->AccessibleDescription());
}

void TForm1::DrawCantor(double x, double y, double length) { ::DrawCantor(PaintBox1->Canvas(), x, y, length); }
