#pragma once

// The stand-alone player's application object: it starts the foundation and, for the products
// that have one, the player's logger configuration (a failure of either leaves the player
// without them and goes on), runs the player dialog modally and ends them again.

#include "platform/mfc/WinApp.h"

#include <string>

class CKestrelCommandLineInfo;

class CTestViewerApp : public CWinApp {
    DECLARE_MESSAGE_MAP()
public:
    CTestViewerApp();
    /** Runs the whole program; always false (the program ends when the dialog has closed). */
    BOOL InitInstance() override;

    /** The player's logger configuration of a product, by its name; empty for another product. */
    static std::string LoggerConfigOf(const std::string& productName);

private:
    void Run(CKestrelCommandLineInfo& commandLine);
};
