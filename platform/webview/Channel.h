#pragma once

// Inside the layer only: the one object the browser's own scripts reach the program through,
// and the page that refuses navigations the browser does not allow.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QWebEnginePage>

#include <functional>

namespace wq::webview::detail {

class ChannelObject final : public QObject {
    Q_OBJECT

public:
    using Deliver = std::function<void(const QString& name, const QVariantList& args)>;
    explicit ChannelObject(Deliver deliver, QObject* parent) : QObject(parent), m_deliver(std::move(deliver)) {}

    /** The only call scripts can make: a registered name and its arguments. */
    Q_INVOKABLE void call(const QString& name, const QVariantList& args) { m_deliver(name, args); }

private:
    Deliver m_deliver;
};

class GuardedPage final : public QWebEnginePage {
public:
    using Allow = std::function<bool(const QUrl& url)>;
    GuardedPage(QWebEngineProfile* profile, Allow allow, QObject* parent)
        : QWebEnginePage(profile, parent), m_allow(std::move(allow))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override { return m_allow(url); }
    // Page scripts' console lines are the page author's business, not the program's log.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}

private:
    Allow m_allow;
};

} // namespace wq::webview::detail
