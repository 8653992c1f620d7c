/*
 * Lets the command line end the process first; otherwise RunProgram receives StartUp, which
 * creates Form1 before running the application.
 */
#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "platform/ui/program.h"
#include "platform/ui/programresources.h"
#include "shell/commandline.h"
#include "shell/form1.h"

namespace {

void StartUp() {
    RequireDerivedFormResource = true;
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
}

}  // namespace

int main(int argc, char* argv[]) {
    // Tests presence, not value: an answer of 0 also exits here.
    if (const std::optional<int> answered = AnswerCommandLine(argc, argv)) return *answered;
    return RunProgram(argc, argv, CreateWidgetSet, ProgramResources(), StartUp);
}
