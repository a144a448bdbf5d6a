#include "platform/webview/WebBrowser.h"

#include "platform/afx/QtText.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Wnd.h"
#include "platform/webview/Channel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickWindow>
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

#include <signal.h>
#include <unistd.h>

namespace wq::webview {

namespace {

// The engine draws its pages through Qt Quick. With Quick's default OpenGL scene graph a view
// turns the whole top-level window it sits in into an OpenGL surface: from then on every repaint
// of that window (the main frame with its cells and panes) ends in a buffer swap, which on a
// software GL driver costs the interface thread tens of milliseconds each, and its first one
// hundreds. With the software scene graph the engine composites in software as well, the
// top-level stays a raster window, and no GL context is made. A map page needs nothing of the
// GPU. This must be chosen before the GUI application exists, so it is chosen when the library
// loads, for every program and test that can make a browser.
const bool kSoftwareScene = (QQuickWindow::setGraphicsApi(QSGRendererInterface::Software), true);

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
    std::function<void(Reload, int)> reloaded;
    bool scrollBars = true;
    bool inputToHost = false;
    int refusedCalls = 0;
    // The page being shown, loaded again when its renderer ends or its load stalls.
    QUrl current;
    bool loading = false;
    int reloads = 0;
    QDeadlineTimer calm; //< once expired, the next reload starts a new row
    int loadLimitMs = kDefaultLoadLimitMs;
    QPointer<QTimer> stall; //< restarted by every sign of the load's progress
    bool endingRenderer = false;    //< we ended the page's hung renderer; its end is no crash
    bool recovering = false;        //< a reload is coming: the failed end of the last load is not told
    bool probing = false;           //< a quiet load's renderer was asked a script; its answer awaited
    int probes = 0;                 //< counts the questions, so that a late answer is known as such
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

    void Load(const QUrl& url)
    {
        current = url;
        loading = true;
        recovering = false;
        probing = false;
        ++probes;
        page->load(url);
        if (stall)
            stall->start(loadLimitMs);
    }

    void LoadEnded(bool ok)
    {
        if (!ok && (recovering || endingRenderer || (!loading && current.isEmpty())))
            return; //< a load given up for a reload (which tells), or stopped on purpose
        loading = false;
        if (stall)
            stall->stop();
        if (ok)
            EnsureBridge();
        if (loaded)
            loaded(ok);
    }

    /** The engine does not always inject a page's scripts into a renderer it started after
     *  another one ended (crashed or killed): the page then loads without its bridge. One whose
     *  top frame has no bridge once loaded gets it now (the bridge copes with a document already
     *  loaded). */
    void EnsureBridge()
    {
        if (!page)
            return;
        std::weak_ptr<bool> guard = alive;
        page->runJavaScript(QStringLiteral("typeof window.wqHost"), QWebEngineScript::ApplicationWorld,
            [this, guard](const QVariant& type) {
                if (!guard.expired() && page && type.toString() == QLatin1String("undefined"))
                    page->runJavaScript(ChannelSetUp() + bridge, QWebEngineScript::ApplicationWorld);
            });
    }

    void StopLoading()
    {
        loading = false;
        ++probes; //< an answer still on its way is for a load that is over
        if (stall)
            stall->stop();
    }

    /** The load showed no progress for the load limit: a page waiting for a slow server has a
     *  renderer that still answers a script at once, a hung renderer does not answer within
     *  another limit, and is replaced. */
    void LoadQuiet()
    {
        if (!loading || !page)
            return;
        if (probing) {
            Recover(Reload::LoadStalled);
            return;
        }
        probing = true;
        const int probe = ++probes;
        std::weak_ptr<bool> guard = alive;
        page->runJavaScript(QStringLiteral("1"), QWebEngineScript::ApplicationWorld, [this, guard, probe](const QVariant&) {
            if (guard.expired() || probe != probes || !loading)
                return;
            probing = false;
            stall->start(loadLimitMs); //< alive: the load may take its time
        });
        stall->start(loadLimitMs);
    }

    /** Ends the page's renderer process (never this process, which a single-process engine
     *  would name), so that the next load gets a fresh one; whether there was one to end. */
    bool EndRenderer()
    {
        const qint64 pid = page ? page->renderProcessPid() : 0;
        return pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), SIGKILL) == 0;
    }

    /** The current page again, from the loop (never from inside the engine's own report). */
    void LoadAgain()
    {
        std::weak_ptr<bool> guard = alive;
        QTimer::singleShot(0, page, [this, guard, url = current] {
            if (!guard.expired() && page && !url.isEmpty() && current == url)
                Load(url);
        });
    }

    /** The renderer ended or the load stalled: the page again, or, after the row's last
     *  reload, a failed load told to the host and the page left. */
    void Recover(Reload why)
    {
        if (!page || current.isEmpty())
            return; //< stopped, or given up
        StopLoading();
        if (calm.hasExpired())
            reloads = 0;
        if (reloads >= kMaxReloads) {
            current.clear();
            if (why == Reload::LoadStalled)
                endingRenderer = EndRenderer(); //< a page that hangs its renderer keeps no processor busy
            std::weak_ptr<bool> guard = alive;
            QTimer::singleShot(0, page, [this, guard] {
                if (!guard.expired() && loaded)
                    loaded(false);
            });
            return;
        }
        ++reloads;
        recovering = true;
        calm = QDeadlineTimer(kReloadCalmSeconds * 1000);
        if (reloaded)
            reloaded(why, reloads);
        // A hung renderer is ended first; the engine's report of its end brings the page back.
        if (why == Reload::LoadStalled && EndRenderer()) {
            endingRenderer = true;
            return;
        }
        LoadAgain();
    }

    void RendererEnded(bool normally)
    {
        if (!*alive)
            return; //< the browser is going, and its page with it
        if (endingRenderer) {
            // Our own end of a hung renderer: the reload it was ended for, or the page opened
            // since it was given up, whose load went with it; a page given up has none.
            endingRenderer = false;
            if (recovering || loading) {
                recovering = true;
                LoadAgain();
            }
        } else if (!normally) {
            Recover(Reload::RendererEnded);
        }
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
    QObject::connect(page, &QWebEnginePage::loadFinished, page, [impl](bool ok) { impl->LoadEnded(ok); });
    // A hung renderer shows no progress; every step of a slow page's load restarts the limit.
    impl->stall = new QTimer(page);
    impl->stall->setSingleShot(true);
    QObject::connect(impl->stall, &QTimer::timeout, page, [impl] { impl->LoadQuiet(); });
    QObject::connect(page, &QWebEnginePage::loadProgress, page, [impl](int) {
        if (impl->loading && !impl->probing)
            impl->stall->start(impl->loadLimitMs);
    });
    // A renderer that crashed or was killed (by us for a stall, by the kernel for memory) leaves
    // the view blank for good unless the page is loaded again.
    QObject::connect(page, &QWebEnginePage::renderProcessTerminated, page,
        [impl](QWebEnginePage::RenderProcessTerminationStatus status, int) {
            impl->RendererEnded(status == QWebEnginePage::NormalTerminationStatus);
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
    m_impl->reloads = 0;
    m_impl->Load(url);
    return true;
}

void WebBrowser::Stop()
{
    m_impl->StopLoading();
    m_impl->current.clear(); //< a page stopped on purpose is not brought back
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

void WebBrowser::SetReloadHandler(std::function<void(Reload why, int attempt)> handler)
{
    m_impl->reloaded = std::move(handler);
}

void WebBrowser::SetLoadLimit(int milliseconds)
{
    m_impl->loadLimitMs = milliseconds > 0 ? milliseconds : kDefaultLoadLimitMs;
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

long long WebBrowser::RendererPid() const
{
    return m_impl->page ? m_impl->page->renderProcessPid() : 0;
}

} // namespace wq::webview
