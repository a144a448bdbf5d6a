#include "platform/sound/WavePlayer.h"

#include "platform/sound/WaveInfo.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>

namespace wq::sound {

const char* Describe(PlayResult result)
{
    switch (result) {
    case PlayResult::Played: return "played";
    case PlayResult::Stopped: return "stopped";
    case PlayResult::NoDevice: return "no audio output";
    case PlayResult::BadFile: return "not a playable wave file";
    case PlayResult::TimedOut: return "timed out";
    }
    return "unknown";
}

/** Shared with the tasks posted to the audio thread, so that a task that runs late finds it. */
struct WavePlayer::Impl {
    std::unique_ptr<QThread> thread;
    std::unique_ptr<QObject> context;     //< lives on the audio thread; deleted there
    QSoundEffect* effect = nullptr;       //< audio thread only; a child of the context

    std::mutex mutex;
    std::condition_variable changed;
    uint64_t request = 0;                 //< the newest play; a Stop counts as one
    uint64_t started = 0;                 //< the newest request that started (or failed)
    uint64_t finished = 0;                //< the newest request that ended
    PlayResult startResult = PlayResult::Played;
    PlayResult finishResult = PlayResult::Played;

    void Post(std::function<void()> task)
    {
        QMetaObject::invokeMethod(context.get(), std::move(task), Qt::QueuedConnection);
    }

    bool IsCurrent(uint64_t id)
    {
        std::lock_guard lock(mutex);
        return request == id;
    }

    void Report(uint64_t id, std::optional<PlayResult> start, std::optional<PlayResult> finish)
    {
        {
            std::lock_guard lock(mutex);
            if (request != id)
                return;
            if (start) {
                started = id;
                startResult = *start;
            }
            if (finish) {
                if (started != id) {
                    started = id;
                    startResult = *finish;
                }
                finished = id;
                finishResult = *finish;
            }
        }
        changed.notify_all();
    }

    /** Audio thread. */
    void DropEffect()
    {
        if (effect != nullptr) {
            effect->disconnect();
            effect->stop();
            effect->deleteLater();
            effect = nullptr;
        }
    }

    /** Audio thread: request `id` starts playing `path`. */
    void Start(uint64_t id, const QString& path, bool repeat)
    {
        if (!IsCurrent(id))
            return;
        DropEffect();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            Report(id, std::nullopt, PlayResult::NoDevice);
            return;
        }
        effect = new QSoundEffect(device, context.get());
        QSoundEffect* const sound = effect;
        auto begun = std::make_shared<bool>(false);
        auto onStatus = [this, id, sound, begun, repeat] {
            if (sound->status() == QSoundEffect::Error) {
                Report(id, std::nullopt, PlayResult::BadFile);
            } else if (sound->status() == QSoundEffect::Ready && !*begun) {
                *begun = true;
                sound->play();
                if (repeat)
                    Report(id, PlayResult::Played, std::nullopt);
            }
        };
        QObject::connect(sound, &QSoundEffect::statusChanged, sound, onStatus);
        QObject::connect(sound, &QSoundEffect::playingChanged, sound, [this, id, sound, begun] {
            if (*begun && !sound->isPlaying())
                Report(id, std::nullopt, PlayResult::Played);
        });
        sound->setLoopCount(repeat ? QSoundEffect::Infinite : 1);
        sound->setSource(QUrl::fromLocalFile(path));
        onStatus(); // a sound the cache holds may be ready at once
    }
};

namespace {

/** The file's header says how long it plays; nothing when it is no wave file or too large. */
std::optional<WaveInfo> CheckFile(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > WavePlayer::kMaxFileBytes)
        return std::nullopt;
    return ReadWaveInfo(path);
}

} // namespace

WavePlayer::WavePlayer() : m_impl(std::make_shared<Impl>())
{
    if (QCoreApplication::instance() == nullptr)
        return;
    m_impl->thread = std::make_unique<QThread>();
    m_impl->thread->setObjectName(QStringLiteral("wq-sound"));
    m_impl->context = std::make_unique<QObject>();
    m_impl->context->moveToThread(m_impl->thread.get());
    m_impl->thread->start();
}

WavePlayer::~WavePlayer()
{
    if (!m_impl->thread)
        return;
    Stop();
    // The context (and with it the sound) goes when its thread ends.
    m_impl->Post([impl = m_impl] {
        impl->DropEffect();
        impl->context.release()->deleteLater();
        QThread::currentThread()->quit();
    });
    if (!m_impl->thread->wait(QDeadlineTimer(10000)))
        (void)m_impl->thread.release(); // an audio system that hangs: leave its thread rather than crash
}

PlayResult WavePlayer::Play(const std::string& path, bool repeat)
{
    const std::optional<WaveInfo> info = CheckFile(path);
    if (!info)
        return PlayResult::BadFile;
    if (!m_impl->thread)
        return PlayResult::NoDevice;
    uint64_t id = 0;
    {
        std::lock_guard lock(m_impl->mutex);
        id = ++m_impl->request;
    }
    m_impl->Post([impl = m_impl, id, repeat, file = QString::fromStdString(path)] { impl->Start(id, file, repeat); });
    // A single play is waited for to its end, a loop only until it has begun.
    const uint64_t& reached = repeat ? m_impl->started : m_impl->finished;
    const PlayResult& result = repeat ? m_impl->startResult : m_impl->finishResult;
    const int64_t limitMs = (repeat ? 0 : info->durationMs) + kMarginMs;
    std::unique_lock lock(m_impl->mutex);
    m_impl->changed.wait_until(lock, std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs),
                               [&] { return reached == id || m_impl->request != id; });
    if (reached == id)
        return result;
    if (m_impl->request != id)
        return PlayResult::Stopped;
    lock.unlock();
    Stop();
    return PlayResult::TimedOut;
}

void WavePlayer::Stop()
{
    if (!m_impl->thread)
        return;
    {
        std::lock_guard lock(m_impl->mutex);
        ++m_impl->request;
    }
    m_impl->changed.notify_all();
    m_impl->Post([impl = m_impl] { impl->DropEffect(); });
}

} // namespace wq::sound
