#include "platform/ui/application.h"
#include "platform/ui/program.h"
#include "shell/form1.h"

// The back end and the resources that this build carries.
#ifdef _WIN32
#include "platform/ui/win32/win32backend.h"
#else
#include "platform/ui/embeddedresources.h"
#include "platform/ui/qt/qtbackend.h"
#endif

namespace {

void StartUp() {
    RequireDerivedFormResource = true;
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
}

}  // namespace

int main(int argc, char* argv[]) {
#ifdef _WIN32
    return RunProgram(argc, argv, CreateWin32WidgetSet, ExecutableResources(), StartUp);
#else
    return RunProgram(argc, argv, CreateQtWidgetSet, EmbeddedResources(), StartUp);
#endif
}
