#include "platform/ui/application.h"
#include "platform/ui/program.h"
#include "shell/form1.h"

int main(int argc, char* argv[]) {
    return RunProgram(argc, argv, [] {
        RequireDerivedFormResource = true;
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    });
}
