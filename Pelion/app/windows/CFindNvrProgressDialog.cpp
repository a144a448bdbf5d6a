/*
 * Feeds the log-on model on each tick of the dialog's timer. Devices seen by the control point go
 * to the model, which hands back those to query, and the probe's answers arrive through a
 * callback. They wait in a locked vector until a tick or a button click moves them into the model,
 * so the callback never touches the model itself.
 */
#include "Pelion/app/windows/CFindNvrProgressDialog.h"

#include "TarselKernel/elements/EleXml.h"
#include "discovery/control_point.h"

#include <algorithm>

using wq::ele::Tr;

// The time-out is held to 5 to 60 seconds: 3 becomes 5 and 90 becomes 60.
CFindNvrProgressDialog::CFindNvrProgressDialog(pelion::LogonModel& model, int timeoutSeconds, CWnd* parent,
                                               pelion::SystemBasicProbe::Query query)
    : CNoBeepTaskDialog(parent), m_model(model), m_timeoutSeconds(std::clamp(timeoutSeconds, 5, 60)),
      m_probe(std::move(query), [this](const CString& address, const CString& product, bool answered) {
          if (!answered)
              return;
          std::lock_guard<std::mutex> guard(m_lock);
          m_answers.emplace_back(address, product);
      })
{
    SetWindowTitle(Tr(u"@#Auto Discovery@@1-36-090219"));
    SetContent(Tr(u"@#Press OK button to stop this search@@1-36-100325"));
    EnableCancellation(TRUE);
    ShowProgressBar(TRUE, FALSE);
    // Without this flag the task dialog sends no timer notifications, so OnTimer would never run.
    ModifyFlags(0, TDF_CALLBACK_TIMER);
    try {
        m_controlPointStarted = wq::SSDPControlPoint::GetInstance().start();
    } catch (...) {
        m_controlPointStarted = false; // the search runs its time and finds nothing
    }
    m_probe.Start();
}

CFindNvrProgressDialog::~CFindNvrProgressDialog()
{
    // The probe's callback uses m_lock and m_answers, so it is stopped while both still exist.
    m_probe.Stop();
    if (m_controlPointStarted) {
        try {
            wq::SSDPControlPoint::GetInstance().stop();
        } catch (...) {
            // already stopped
        }
    }
}

void CFindNvrProgressDialog::OnDialogConstructed()
{
    SetProgressBarRange(0, m_timeoutSeconds * 1000);
}

void CFindNvrProgressDialog::TakeAnswers()
{
    std::vector<std::pair<CString, CString>> answers;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // The swap keeps the lock short: the model is updated after it is released.
        answers.swap(m_answers);
    }
    for (const auto& [address, product] : answers)
        m_model.AddDiscovered(address, product);
}

void CFindNvrProgressDialog::DiscoveryPass()
{
    TakeAnswers();
    if (!m_controlPointStarted)
        return;
    wq::SSDPCachedTable::DeviceMap devices;
    wq::SSDPControlPoint::GetInstance().getDevices(devices);
    std::vector<pelion::DiscoveredDevice> found;
    for (const auto& [address, entry] : devices) {
        if (!entry)
            continue;
        char text[64] = {};
        address.get_host_addr(text, sizeof(text));
        found.push_back(pelion::DiscoveredDevice{text, entry->productname, entry->productversion});
    }
    m_model.DiscoveryPass(found, [this](const CString& address, const CString& product) { m_probe.Ask(address, product); });
}

void CFindNvrProgressDialog::OnTimer(DWORD elapsedMs, BOOL&)
{
    const int total = m_timeoutSeconds * 1000;
    if (static_cast<int>(elapsedMs) > total) {
        TakeAnswers();
        SetMainInstruction(u"Find Complete!");
        SetProgressBarPos(total);
        // The click comes back through OnButtonClicked, which closes the dialog.
        ClickButton(IDOK);
        return;
    }
    DiscoveryPass();
    CString text;
    // With a 20-second limit, 5000 ms gives 5000 * 100 / 20000 = 25%.
    text.Format(u"Progress... %d%%", static_cast<int>(int64_t(elapsedMs) * 100 / total));
    SetMainInstruction(text);
    SetProgressBarPos(static_cast<int>(elapsedMs));
}

void CFindNvrProgressDialog::OnButtonClicked(int, BOOL& closeDialog)
{
    // Answers since the last tick are kept even when the search is ended early.
    TakeAnswers();
    closeDialog = TRUE;
}
