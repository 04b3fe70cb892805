#include "engine/init_paths.h"
#include "engine/log.h"
#include "engine/path.h"

// Until the window and the engine core exist, the program sets up its folders,
// writes the log and ends.
int main() {
    qim::InitPaths();
    {
        qim::cLog log(1366.0f, 768.0f);
        qim::LogPrint("System paths:\n");
        qim::LogPrint("  {ExePath} = %s\n", qim::GetPathMacro(qim::PathMacro::ExePath));
        qim::LogPrint("  {StaticPath} = %s\n", qim::GetPathMacro(qim::PathMacro::StaticPath));
        qim::LogPrint("  {AppPath} = %s\n", qim::GetPathMacro(qim::PathMacro::AppPath));
        qim::LogPrint("  {UserPath} = %s\n", qim::GetPathMacro(qim::PathMacro::UserPath));
        qim::LogPrint("  {MyDocuments} = %s\n", qim::GetPathMacro(qim::PathMacro::MyDocuments));
    }
    return 0;
}
