// Document templates and multi-document frames: a single-document program made from its
// command line, documents opened in child frames, the active child taking commands before the
// main frame, activation by click and key, maximised, cascaded and tiled children, and closing.

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/CommandIds.h"
#include "platform/mfc/CommandLineInfo.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/StringTable.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr UINT IDR_MAINFRAME = 7300;
constexpr UINT IDR_DOCTYPE = 7301;
constexpr UINT ID_MDI_DOC_COMMAND = 41101;
constexpr UINT ID_MAIN_COMMAND = 41102;

std::string g_mdiLog;
int g_newDocuments = 0;
int g_deletedDocuments = 0;

class Doc : public CDocument {
    DECLARE_MESSAGE_MAP()
    DECLARE_DYNCREATE(Doc)
public:
    ~Doc() override { ++g_deletedDocuments; }
    BOOL OnNewDocument() override
    {
        ++g_newDocuments;
        return CDocument::OnNewDocument();
    }
    BOOL OnOpenDocument(const WCHAR* path) override { return CString(path).Find(u"missing") < 0; }
    afx_msg void OnDocCommand() { g_mdiLog += "doc " + CString(GetTitle()).ToUtf8() + ";"; }
};
IMPLEMENT_DYNCREATE(Doc, CDocument)
BEGIN_MESSAGE_MAP(Doc, CDocument)
    ON_COMMAND(ID_MDI_DOC_COMMAND, &Doc::OnDocCommand)
END_MESSAGE_MAP()

class DocView : public CView {
    DECLARE_DYNCREATE(DocView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(DocView, CView)

class SdiFrame : public CFrameWnd {
    DECLARE_DYNCREATE(SdiFrame)
};
IMPLEMENT_DYNCREATE(SdiFrame, CFrameWnd)

class ChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(ChildFrame)
    DECLARE_MESSAGE_MAP()
public:
    afx_msg void OnMDIActivate(BOOL activate, CWnd*, CWnd*)
    {
        CString title;
        GetWindowText(title);
        g_mdiLog += (activate ? "+" : "-") + title.ToUtf8() + ";";
    }
};
IMPLEMENT_DYNCREATE(ChildFrame, CMDIChildWnd)
BEGIN_MESSAGE_MAP(ChildFrame, CMDIChildWnd)
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

class MainFrame : public CMDIFrameWnd {
    DECLARE_MESSAGE_MAP()
public:
    afx_msg void OnMainCommand() { g_mdiLog += "main;"; }
    afx_msg void OnDocCommandHere() { g_mdiLog += "main-doc;"; }
};
BEGIN_MESSAGE_MAP(MainFrame, CMDIFrameWnd)
    ON_COMMAND(ID_MAIN_COMMAND, &MainFrame::OnMainCommand)
    ON_COMMAND(ID_MDI_DOC_COMMAND, &MainFrame::OnDocCommandHere)
END_MESSAGE_MAP()

/** A program that maps its own File > New, which makes the frame once only. */
class SdiApp : public CWinApp {
    DECLARE_MESSAGE_MAP()
public:
    afx_msg void OnFileNewOnce()
    {
        if (std::exchange(m_created, true))
            return;
        CWinApp::OnFileNew();
    }
    bool m_created = false;
};
BEGIN_MESSAGE_MAP(SdiApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, &SdiApp::OnFileNewOnce)
END_MESSAGE_MAP()

void MdiCommand(CWnd& wnd, UINT id) { wnd.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0); }

CString Title(CWnd* wnd)
{
    CString text;
    if (wnd)
        wnd->GetWindowText(text);
    return text;
}

CRect RectIn(CWnd* wnd, HWND parent)
{
    CRect r;
    wnd->GetWindowRect(&r);
    POINT tl{r.left, r.top}, br{r.right, r.bottom};
    ::ScreenToClient(parent, &tl);
    ::ScreenToClient(parent, &br);
    return CRect(tl.x, tl.y, br.x, br.y);
}

class MdiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wq::mfc::RegisterStringTable(wq::mfc::ProgramModule(),
            {{IDR_MAINFRAME, u"Inspector"}, {IDR_DOCTYPE, u"\nRecording\nRecording\n\n\nInspector.Document\nInspector.Document"}});
        g_mdiLog.clear();
        g_newDocuments = g_deletedDocuments = 0;
    }
};

} // namespace

TEST_F(MdiTest, SingleDocumentProgramMadeFromItsCommandLine)
{
    SdiApp app;
    auto* docTemplate = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(Doc), RUNTIME_CLASS(SdiFrame), RUNTIME_CLASS(DocView));
    app.AddDocTemplate(docTemplate);
    CCommandLineInfo info;
    app.ParseCommandLine(info); // the test program has no arguments
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileNew);
    app.m_nCmdShow = SW_HIDE;
    ASSERT_TRUE(app.ProcessShellCommand(info));

    // the program's own File > New made the document, the frame (the main window) and the view
    auto* frame = dynamic_cast<SdiFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(AfxGetMainWnd(), frame);
    EXPECT_FALSE(frame->IsWindowVisible()); // shown as the program asked, once
    EXPECT_EQ(app.m_nCmdShow, -1);
    CDocument* doc = frame->GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetDocTemplate(), docTemplate);
    EXPECT_EQ(Title(frame), CString(u"Untitled - Inspector"));
    EXPECT_EQ(g_newDocuments, 1);

    // a second request through the command route does nothing; the framework's own reuses the
    // document and the frame
    MdiCommand(*frame, ID_FILE_NEW);
    EXPECT_EQ(g_newDocuments, 1);
    app.OnFileNew();
    EXPECT_EQ(g_newDocuments, 2);
    EXPECT_EQ(frame->GetActiveDocument(), doc);
    EXPECT_EQ(app.m_pMainWnd, frame);

    // a file opens in the same frame and names it
    ASSERT_EQ(app.OpenDocumentFile(u"/data/clips/lobby.ava"), doc);
    EXPECT_EQ(doc->GetPathName(), CString(u"/data/clips/lobby.ava"));
    EXPECT_EQ(Title(frame), CString(u"lobby.ava - Inspector"));
    POSITION pos = docTemplate->GetFirstDocPosition();
    EXPECT_EQ(docTemplate->GetNextDoc(pos), doc);
    EXPECT_EQ(pos, nullptr);

    // Exit closes the main window, which takes the view and the document
    MdiCommand(*frame, ID_APP_EXIT);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(g_deletedDocuments, 1);
    EXPECT_EQ(docTemplate->GetFirstDocPosition(), nullptr);
}

TEST(CommandLineTest, OptionsAndTheFileToOpen)
{
    struct Case {
        std::vector<std::pair<const char16_t*, bool>> params;
        int command;
        const char16_t* file;
        bool splash;
    } const cases[] = {
        {{}, CCommandLineInfo::FileNew, u"", true},
        {{{u"nologo", true}}, CCommandLineInfo::FileNew, u"", false},
        {{{u"clip.ava", false}, {u"other.ava", false}}, CCommandLineInfo::FileOpen, u"clip.ava", true},
        {{{u"unknown", true}, {u"clip.ava", false}}, CCommandLineInfo::FileOpen, u"clip.ava", true},
    };
    for (const Case& c : cases) {
        CCommandLineInfo info;
        for (size_t i = 0; i < c.params.size(); ++i)
            info.ParseParam(c.params[i].first, c.params[i].second, i + 1 == c.params.size());
        EXPECT_EQ(info.m_nShellCommand, c.command);
        EXPECT_EQ(info.m_strFileName, CString(c.file));
        EXPECT_EQ(info.m_bShowSplash, c.splash ? TRUE : FALSE);
    }
}

TEST(CommandLineTest, AnAbsolutePathIsTheFileNotAnOption)
{
    struct Case {
        std::vector<std::u16string> arguments;
        int command;
        const char16_t* file;
        bool splash;
    } const cases[] = {
        {{u"/nologo"}, CCommandLineInfo::FileNew, u"", false},
        {{u"-nologo", u"/clips/a.ava"}, CCommandLineInfo::FileOpen, u"/clips/a.ava", false},
        {{u"/clips/a.ava", u"/nologo"}, CCommandLineInfo::FileOpen, u"/clips/a.ava", false},
        {{u"/tmp"}, CCommandLineInfo::FileOpen, u"/tmp", true}, // a single word that names a folder
        {{u"/", u"-"}, CCommandLineInfo::FileOpen, u"/", true},
        {{u"--nologo", u"-/x"}, CCommandLineInfo::FileNew, u"", true},
    };
    for (const Case& c : cases) {
        CWinApp app;
        app.SetCommandLine(c.arguments);
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(info.m_nShellCommand, c.command);
        EXPECT_EQ(info.m_strFileName, CString(c.file));
        EXPECT_EQ(info.m_bShowSplash, c.splash ? TRUE : FALSE);
    }
}

TEST_F(MdiTest, DocumentsInChildFramesTakeCommandsBeforeTheMainFrame)
{
    CWinApp app;
    auto* docTemplate = new CMultiDocTemplate(IDR_DOCTYPE, RUNTIME_CLASS(Doc), RUNTIME_CLASS(ChildFrame), RUNTIME_CLASS(DocView));
    app.AddDocTemplate(docTemplate);
    auto* main = new MainFrame;
    ASSERT_TRUE(main->LoadFrame(IDR_MAINFRAME));
    app.m_pMainWnd = main;
    main->MoveWindow(0, 0, 800, 600);
    main->ShowWindow(SW_SHOW);
    ASSERT_NE(main->m_hWndMDIClient, nullptr);
    EXPECT_EQ(main->MDIGetActive(), nullptr);
    EXPECT_EQ(main->GetActiveFrame(), main);

    // each document in a child of its own; a new one is named after the template
    CDocument* first = app.OpenDocumentFile(u"/clips/a.ava");
    CDocument* second = docTemplate->OpenDocumentFile(nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->GetTitle(), CString(u"Recording1"));
    // a document that refuses its file takes its child frame with it
    EXPECT_EQ(docTemplate->OpenDocumentFile(u"/clips/missing.ava"), nullptr);
    EXPECT_EQ(g_deletedDocuments, 1);
    g_deletedDocuments = 0;
    const std::vector<CMDIChildWnd*> children = main->GetMDIChildren();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(Title(children[0]), CString(u"a.ava"));
    EXPECT_EQ(g_mdiLog, "+a.ava;-a.ava;+Recording1;");

    // the last one made is active: its view and document first, the main frame after them
    BOOL maximized = TRUE;
    EXPECT_EQ(main->MDIGetActive(&maximized), children[1]);
    EXPECT_FALSE(maximized);
    EXPECT_EQ(main->GetActiveDocument(), second);
    EXPECT_EQ(Title(main), CString(u"Inspector - Recording1"));
    g_mdiLog.clear();
    MdiCommand(*main, ID_MDI_DOC_COMMAND);
    MdiCommand(*main, ID_MAIN_COMMAND);
    EXPECT_EQ(g_mdiLog, "doc Recording1;main;");

    // a click into the other child makes it active; Ctrl+F6 steps on
    g_mdiLog.clear();
    CView* firstView = children[0]->GetActiveView();
    QTest::mouseClick(wq::mfc::WidgetOf(*firstView), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(main->MDIGetActive(), children[0]);
    EXPECT_EQ(g_mdiLog, "-Recording1;+a.ava;");
    EXPECT_EQ(Title(main), CString(u"Inspector - a.ava"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(main->MDIGetActive(), children[1]);

    // maximised children fill the client; restored, they are back where they were
    const CRect before = RectIn(children[0], main->m_hWndMDIClient);
    main->MDIMaximize(children[0]);
    CRect client;
    ::GetClientRect(main->m_hWndMDIClient, &client);
    EXPECT_EQ(main->MDIGetActive(&maximized), children[0]);
    EXPECT_TRUE(maximized);
    EXPECT_EQ(RectIn(children[0], main->m_hWndMDIClient), client);
    main->MDIRestore(children[0]);
    EXPECT_EQ(RectIn(children[0], main->m_hWndMDIClient), before);

    // the Window menu: tiled one above the other, then side by side
    MdiCommand(*main, ID_WINDOW_TILE_HORZ);
    EXPECT_EQ(RectIn(children[0], main->m_hWndMDIClient), CRect(0, 0, client.right, client.bottom / 2));
    EXPECT_EQ(RectIn(children[1], main->m_hWndMDIClient), CRect(0, client.bottom / 2, client.right, client.bottom));
    MdiCommand(*main, ID_WINDOW_TILE_VERT);
    EXPECT_EQ(RectIn(children[1], main->m_hWndMDIClient), CRect(client.right / 2, 0, client.right, client.bottom));

    // File > Close on the active child's document closes that child; the other becomes active
    main->MDIActivate(children[0]);
    g_mdiLog.clear();
    MdiCommand(*main, ID_FILE_CLOSE);
    EXPECT_EQ(g_deletedDocuments, 1);
    ASSERT_EQ(main->GetMDIChildren().size(), 1u);
    EXPECT_EQ(main->MDIGetActive(), children[1]);
    EXPECT_EQ(g_mdiLog, "+Recording1;");
    // Ctrl+F4 closes the last; the frame's title loses the document
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(main->MDIGetActive(), nullptr);
    EXPECT_EQ(g_deletedDocuments, 2);
    EXPECT_EQ(Title(main), CString(u"Inspector"));

    // a child asked to open maximised fills the client from the start
    CDocument* third = docTemplate->OpenDocumentFile(u"c.ava", FALSE);
    ASSERT_NE(third, nullptr);
    auto* child = main->GetMDIChildren().at(0);
    child->ActivateFrame(SW_SHOWMAXIMIZED);
    EXPECT_EQ(RectIn(child, main->m_hWndMDIClient), client);
    main->DestroyWindow(); // the children and their documents go with it
    EXPECT_EQ(g_deletedDocuments, 3);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}
