#include "Pelion/app/windows/KeyPrompts.h"

#include "Pelion/common/dialogs/CWqdOneEditDialog.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/common/rules/CloseKey.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/elements/EleXml.h"

namespace pelion {

namespace {

using wq::ele::Tr;

struct PromptTexts {
    const WCHAR* instruction;
    const WCHAR* content;   //< null: none
    const WCHAR* caption;   //< null: the application title
    WORD icon;
    const WCHAR* hint;      //< null: none
    const WCHAR* button;
    const WCHAR* question;  //< the OK/Cancel box's text without a key
    const WCHAR* okText;    //< and its OK button
};

const PromptTexts& TextsOf(KeyPrompt prompt)
{
    // Closing names the key and warns that it is not the log-on password; the two closings differ
    // only in their hint's key.
    static const PromptTexts closeProgram{
        u"@#This needs confirmation@@1-close dialog instruction-100330",
        u"@#Please enter the close key, it may not be the same as your login password@@1-close dialog content-100330",
        nullptr,
        CWqdOneEditDialog::kWarningIcon,
        u"@#Enter the close key here..@@1-close dialog edit bk text-100424",
        u"@#Confirm and Close@@1-close dialog button-100330",
        u"@#Are you sure to close application?@@1-close dialog instruction-100417",
        u"@#Close@@1-close dialog button-100330"};
    static const PromptTexts closeLogon{
        closeProgram.instruction, closeProgram.content, nullptr, CWqdOneEditDialog::kWarningIcon,
        u"@#Enter the close key here..@@1-close-dialog edit bk text-100330", closeProgram.button, closeProgram.question,
        closeProgram.okText};
    static const PromptTexts enterConfiguration{
        u"@#To enter configuration mode, your identity is required@@1-confirm change mode dialog-100330",
        nullptr,
        u"@#Identity confirm@@1-confirm change mode dialog-091027",
        0,
        nullptr,
        u"@#Confirm@@1-confirm change mode dialog-100330",
        u"@#You are about to enter configuration mode@@1-confirm change mode dialog-100330",
        u"@#Confirm@@1-confirm change mode dialog-100330"};
    switch (prompt) {
    case KeyPrompt::CloseLogon: return closeLogon;
    case KeyPrompt::EnterConfiguration: return enterConfiguration;
    case KeyPrompt::CloseProgram: break;
    }
    return closeProgram;
}

} // namespace

void SetUpKeyPrompt(CWqdOneEditDialog& dialog, KeyPrompt prompt)
{
    const PromptTexts& texts = TextsOf(prompt);
    dialog.m_strMainInstruction = Tr(texts.instruction);
    dialog.m_strContent = texts.content != nullptr ? Tr(texts.content) : CString();
    dialog.m_strWindowTitle = texts.caption != nullptr ? Tr(texts.caption) : wq::CAppTitle::GetTitle();
    dialog.m_icon = texts.icon;
    dialog.m_strOkText = Tr(texts.button);
    if (texts.hint != nullptr)
        dialog.m_edit.setBkgndText(Tr(texts.hint), CBkTextEdit::kHintColour);
}

bool AskKeyPrompt(CWnd* owner, KeyPrompt prompt, const CloseKey* key)
{
    SkinAutoApplyScope skins;
    if (key != nullptr && key->HasKey()) {
        CWqdComfirmStringDialog confirm(owner, *key);
        SetUpKeyPrompt(confirm, prompt);
        return confirm.DoModal() == IDOK;
    }
    const PromptTexts& texts = TextsOf(prompt);
    return wq::_MessageBox::ShowOkCancel(owner, Tr(texts.question), wq::CAppTitle::GetTitle(), Tr(texts.okText),
                                         nullptr) == IDOK;
}

} // namespace pelion
