#pragma once

// The test-pattern program's application object: it starts the foundation, the logger, the
// settings store and the keyboard tables, takes the stored sign-in account for the viewers, runs
// the pattern dialog modally and ends them again.
// Every start-up failure is shown in a message box and ends the program.

#include "platform/mfc/WinApp.h"

#include <string>

class CDaskelCommandLine;

class CDaskelApp : public CWinApp {
    DECLARE_MESSAGE_MAP()
public:
    CDaskelApp();
    /** Runs the whole program; always false (the program ends when the dialog has closed). */
    BOOL InitInstance() override;

    /** The logger configuration of a product, by its name; empty for an unknown product. */
    static std::string LoggerConfigOf(const std::string& productName);
    /** With no current account: the account of the computer's automatic sign-in, from the
     *  opened settings store, becomes the current one (none when it has none). */
    static void UseStoredAccount();

private:
    void Run(CDaskelCommandLine& commandLine);
};
