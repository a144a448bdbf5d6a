#include "platform/webview/WebBrowser.h"

#include "platform/afx/QtText.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Wnd.h"
#include "platform/webview/Channel.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebChannel>
#include <QWebChannelAbstractTransport>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWheelEvent>

#include <map>

namespace wq::webview {

namespace {

// The browser engine shares graphics contexts with the GUI; this must be set before the GUI
// application exists, so it is set when the library loads.
const bool kSharedContexts = (QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts), true);

using wq::afx::FromQString;
using wq::afx::ToQString;

QUrl ToUrl(const std::u16string& pathOrUrl)
{
    const QString text = ToQString(pathOrUrl).trimmed();
    if (text.isEmpty())
        return QUrl();
    if (text.startsWith(u'/') || !text.contains(u':'))
        return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
    return QUrl(text);
}

QString Key(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveFragment | QUrl::NormalizePathSegments).toString(QUrl::FullyEncoded);
}

ScriptValue FromVariant(const QVariant& value, int depth)
{
    ScriptValue out;
    switch (value.typeId()) {
    case QMetaType::Bool:
        out.kind = ScriptValue::Kind::Bool;
        out.flag = value.toBool();
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        out.kind = ScriptValue::Kind::Number;
        out.number = value.toDouble();
        break;
    case QMetaType::QString:
        out.kind = ScriptValue::Kind::Text;
        out.text = FromQString(value.toString());
        break;
    case QMetaType::QVariantList:
        if (depth < ScriptValue::kMaxDepth) {
            out.kind = ScriptValue::Kind::List;
            for (const QVariant& item : value.toList())
                out.items.push_back(FromVariant(item, depth + 1));
        }
        break;
    default: break;
    }
    return out;
}

/** One profile per process, kept in memory only: nothing a map page does is stored on disk. Its
 *  making starts the web engine (nearly all of a first browser's cost). */
QPointer<QWebEngineProfile>& TheProfile()
{
    static QPointer<QWebEngineProfile> profile;
    return profile;
}

QWebEngineProfile* SharedProfile()
{
    QPointer<QWebEngineProfile>& profile = TheProfile();
    if (!profile) {
        profile = new QWebEngineProfile(QCoreApplication::instance());
        profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    }
    return profile;
}

QString ChannelSetUp()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    QString script;
    if (file.open(QIODevice::ReadOnly))
        script = QString::fromUtf8(file.readAll());
    script += QStringLiteral(R"JS(
;(function () {
  var pending = [], host = null;
  function text(a) { return a === undefined || a === null ? '' : String(a); }
  window.wqHost = {
    call: function (name) {
      var args = Array.prototype.slice.call(arguments, 1).map(text);
      if (host) host.call(text(name), args);
      else if (pending.length < 256) pending.push([text(name), args]);
    }
  };
  new QWebChannel(qt.webChannelTransport, function (channel) {
    host = channel.objects.host;
    pending.forEach(function (c) { host.call(c[0], c[1]); });
    pending = [];
  });
})();
)JS");
    return script;
}

} // namespace

void PrepareBrowsers()
{
    SharedProfile();
}

bool BrowsersPrepared()
{
    return !TheProfile().isNull();
}

const ScriptValue& ScriptValue::At(size_t n) const
{
    static const ScriptValue kNull;
    return kind == Kind::List && n < items.size() ? items[n] : kNull;
}

std::u16string ScriptValue::Text() const
{
    switch (kind) {
    case Kind::Text: return text;
    case Kind::Number: return FromQString(QString::number(static_cast<long long>(number)));
    case Kind::Bool: return flag ? u"true" : u"false";
    default: return {};
    }
}

int ScriptValue::Int() const
{
    if (kind == Kind::Number)
        return number >= -2147483648.0 && number <= 2147483647.0 ? static_cast<int>(number) : 0;
    if (kind == Kind::Text) {
        bool ok = false;
        const int v = ToQString(text).trimmed().toInt(&ok);
        return ok ? v : 0;
    }
    return 0;
}

std::u16string NormalisedUrl(const std::u16string& pathOrUrl)
{
    return FromQString(ToUrl(pathOrUrl).toString(QUrl::FullyEncoded));
}

/** Keeps the browser over its host window's client area and hands the host its input. */
class HostLink final : public QObject {
public:
    HostLink(HWND hwnd, QWidget* host, QWebEngineView* view) : QObject(view), m_hwnd(hwnd), m_host(host), m_view(view)
    {
        host->installEventFilter(this);
        Watch(view);
        Place();
    }

    bool inputToHost = false;

    void Watch(QObject* object)
    {
        object->installEventFilter(this);
        for (QObject* child : object->children())
            if (child->isWidgetType())
                Watch(child);
        if (auto* widget = qobject_cast<QWidget*>(object); widget && widget != m_host)
            widget->setAcceptDrops(false); //< drags over the page go to the host's drop target
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == m_host) {
            if (e->type() == QEvent::Resize || e->type() == QEvent::Show)
                Place();
            return false;
        }
        if (e->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(e)->child();
            if (child->isWidgetType())
                Watch(child);
            return false;
        }
        if (!inputToHost || !m_host)
            return false;
        if (e->type() == QEvent::Wheel) {
            auto* wheel = static_cast<QWheelEvent*>(e);
            const QPointF at = m_host->mapFromGlobal(wheel->globalPosition());
            QWheelEvent copy(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                wheel->modifiers(), wheel->phase(), wheel->inverted());
            QCoreApplication::sendEvent(m_host, &copy);
            return true; //< the page does not scroll or zoom itself
        }
        if (e->type() == QEvent::KeyPress && watched != m_view) {
            auto* key = static_cast<QKeyEvent*>(e);
            QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->nativeScanCode(),
                key->nativeVirtualKey(), key->nativeModifiers(), key->text(), key->isAutoRepeat(),
                static_cast<quint16>(key->count()));
            QCoreApplication::sendEvent(m_host, &copy);
            return false; //< and the page still gets its key
        }
        return false;
    }

    void Place()
    {
        if (m_view && ::IsWindow(m_hwnd))
            m_view->setGeometry(wq::mfc::ClientAreaOf(m_hwnd));
    }

private:
    HWND m_hwnd;
    QPointer<QWidget> m_host;
    QPointer<QWebEngineView> m_view;
};

/** A transport for messages handed to the channel directly (ReceiveScriptMessage); what the
 *  channel answers goes nowhere. */
class DirectTransport final : public QWebChannelAbstractTransport {
public:
    void sendMessage(const QJsonObject&) override {}
};

struct WebBrowser::Impl {
    std::unique_ptr<QWebChannel> channel; //< outlives the page, which only uses it
    std::unique_ptr<DirectTransport> direct;
    QPointer<QWebEngineView> view;
    QPointer<QWebEnginePage> page;
    QPointer<HostLink> link;
    QSet<QString> allowed;
    QString bridge;
    std::map<QString, CallHandler> calls;
    std::function<void(bool)> loaded;
    std::function<void(const std::u16string&)> refused;
    bool scrollBars = true;
    bool inputToHost = false;
    int refusedCalls = 0;
    // Callbacks queued from the browser may outlive the browser object: they check this first.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    bool Allowed(const QUrl& url) const
    {
        const QString scheme = url.scheme();
        if (scheme == QLatin1String("file"))
            return true;
        if (url.toString() == QLatin1String("about:blank"))
            return true;
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            return allowed.contains(Key(url));
        return false;
    }

    void Refused(const QUrl& url)
    {
        if (!refused)
            return;
        // Reported from the loop, never from inside the browser's own decision.
        std::weak_ptr<bool> guard = alive;
        auto handler = refused;
        const std::u16string text = FromQString(url.toString());
        QTimer::singleShot(0, [guard, handler, text] {
            if (!guard.expired())
                handler(text);
        });
    }

    void Deliver(const QString& name, const QVariantList& args)
    {
        const auto found = calls.find(name);
        size_t chars = static_cast<size_t>(name.size());
        std::vector<std::u16string> texts;
        if (found != calls.end() && args.size() <= static_cast<qsizetype>(kMaxCallArguments)) {
            for (const QVariant& arg : args) {
                const QString text = arg.typeId() == QMetaType::QString || arg.canConvert<double>() ? arg.toString() : QString();
                chars += static_cast<size_t>(text.size());
                if (chars > kMaxCallChars)
                    break;
                texts.push_back(FromQString(text));
            }
        }
        if (found == calls.end() || args.size() > static_cast<qsizetype>(kMaxCallArguments) || chars > kMaxCallChars) {
            ++refusedCalls;
            return;
        }
        // Delivered from the loop, so that a handler may run a modal loop (a drag, a message
        // box) or close the browser's window without the channel's dispatch below it.
        std::weak_ptr<bool> guard = alive;
        QTimer::singleShot(0, [guard, handler = found->second, texts = std::move(texts)] {
            if (!guard.expired())
                handler(texts);
        });
    }

    /** The browser's one channel with its one object, made on first use. */
    QWebChannel* Channel()
    {
        if (!channel) {
            channel = std::make_unique<QWebChannel>();
            channel->registerObject(QStringLiteral("host"),
                new detail::ChannelObject([this](const QString& name, const QVariantList& args) { Deliver(name, args); },
                                          channel.get()));
        }
        return channel.get();
    }

    void InstallBridge()
    {
        if (!page)
            return;
        for (const QWebEngineScript& old : page->scripts().find(QStringLiteral("wq-bridge")))
            page->scripts().remove(old);
        QWebEngineScript script;
        script.setName(QStringLiteral("wq-bridge"));
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        script.setInjectionPoint(QWebEngineScript::DocumentReady);
        script.setRunsOnSubFrames(false);
        script.setSourceCode(ChannelSetUp() + bridge);
        page->scripts().insert(script);
    }
};

WebBrowser::WebBrowser() : m_impl(std::make_unique<Impl>()) {}

WebBrowser::~WebBrowser()
{
    *m_impl->alive = false;
    delete m_impl->view.data();
}

bool WebBrowser::Create(HWND host)
{
    QWidget* hostWidget = wq::mfc::WidgetOf(host);
    if (hostWidget == nullptr || m_impl->view)
        return false;
    auto* view = new QWebEngineView(hostWidget);
    Impl* impl = m_impl.get();
    auto* page = new detail::GuardedPage(
        SharedProfile(),
        [impl, guard = std::weak_ptr<bool>(m_impl->alive)](const QUrl& url) {
            if (guard.expired())
                return false;
            const bool allowed = impl->Allowed(url);
            if (!allowed)
                impl->Refused(url);
            return allowed;
        },
        view);
    view->setPage(page);
    page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, m_impl->scrollBars);
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    page->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    page->setWebChannel(impl->Channel(), QWebEngineScript::ApplicationWorld);
    QObject::connect(page, &QWebEnginePage::loadFinished, page, [impl](bool ok) {
        if (impl->loaded)
            impl->loaded(ok);
    });
    m_impl->view = view;
    m_impl->page = page;
    m_impl->link = new HostLink(host, hostWidget, view);
    m_impl->link->inputToHost = m_impl->inputToHost;
    m_impl->InstallBridge();
    hostWidget->setFocusProxy(view);
    view->show();
    return true;
}

bool WebBrowser::IsCreated() const
{
    return m_impl->view != nullptr;
}

void WebBrowser::SetAllowedRemote(std::vector<std::u16string> urls)
{
    m_impl->allowed.clear();
    for (const std::u16string& url : urls) {
        const QUrl parsed = ToUrl(url);
        if (parsed.isValid())
            m_impl->allowed.insert(Key(parsed));
    }
}

bool WebBrowser::IsAllowed(const std::u16string& url) const
{
    const QUrl parsed = ToUrl(url);
    return parsed.isValid() && m_impl->Allowed(parsed);
}

bool WebBrowser::Navigate(const std::u16string& pathOrUrl)
{
    const QUrl url = ToUrl(pathOrUrl);
    if (!m_impl->page || !url.isValid())
        return false;
    if (!m_impl->Allowed(url)) {
        m_impl->Refused(url);
        return false;
    }
    m_impl->page->load(url);
    return true;
}

void WebBrowser::Stop()
{
    if (m_impl->page)
        m_impl->page->triggerAction(QWebEnginePage::Stop);
}

void WebBrowser::SetBridgeScript(const std::u16string& source)
{
    m_impl->bridge = ToQString(source);
    m_impl->InstallBridge();
}

void WebBrowser::AddCall(const std::u16string& name, CallHandler handler)
{
    m_impl->calls[ToQString(name)] = std::move(handler);
}

void WebBrowser::RunScript(const std::u16string& source, ScriptDone done)
{
    if (!m_impl->page)
        return;
    if (!done) {
        m_impl->page->runJavaScript(ToQString(source), QWebEngineScript::ApplicationWorld);
        return;
    }
    std::weak_ptr<bool> guard = m_impl->alive;
    m_impl->page->runJavaScript(ToQString(source), QWebEngineScript::ApplicationWorld,
        [guard, done = std::move(done)](const QVariant& result) {
            if (!guard.expired())
                done(FromVariant(result, 0));
        });
}

void WebBrowser::SetLoadHandler(std::function<void(bool ok)> handler)
{
    m_impl->loaded = std::move(handler);
}

void WebBrowser::SetRefusedHandler(std::function<void(const std::u16string& url)> handler)
{
    m_impl->refused = std::move(handler);
}

void WebBrowser::SetScrollBarsShown(bool shown)
{
    m_impl->scrollBars = shown;
    if (m_impl->page)
        m_impl->page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, shown);
}

void WebBrowser::SetInputToHost(bool toHost)
{
    m_impl->inputToHost = toHost;
    if (m_impl->link)
        m_impl->link->inputToHost = toHost;
}

void WebBrowser::FitToHost()
{
    if (m_impl->link)
        m_impl->link->Place();
}

bool WebBrowser::ReceiveScriptMessage(const std::string& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    if (!m_impl->direct) {
        m_impl->direct = std::make_unique<DirectTransport>();
        m_impl->Channel()->connectTo(m_impl->direct.get());
    }
    Q_EMIT m_impl->direct->messageReceived(document.object(), m_impl->direct.get());
    return true;
}

int WebBrowser::RefusedCalls() const
{
    return m_impl->refusedCalls;
}

} // namespace wq::webview
