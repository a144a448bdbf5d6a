#pragma once

// One entry of the export queue ("the spooler"): a snapshot (an image file already in the
// spooler folder), a clip (one time range of one recorder channel exported into one file) or a
// panoramic clip (the same, one part file per picture of a multi-picture camera).
//
// Threads: everything runs on the user-interface thread, except a clip's exporter, which reports
// progress and errors on its own thread. Progress, base progress, the last packet time, the
// failed flag and the error text are therefore read and written under the job's lock.

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace wq {

class CSpoolerElement {
public:
    enum Kind : int32_t { kSnapshot = 0, kClip = 1, kPanoramicClip = 2 };
    using Bytes = std::shared_ptr<std::vector<uint8_t>>;

    /** `name`: the base name of the job's files, without folder and extension. */
    explicit CSpoolerElement(std::u16string name);
    virtual ~CSpoolerElement();
    CSpoolerElement(const CSpoolerElement&) = delete;
    CSpoolerElement& operator=(const CSpoolerElement&) = delete;

    virtual int32_t GetKind() const = 0;
    /** "Snapshot", "Clip" or "PanoramicClip": what the settings database stores. */
    virtual std::u16string GetTypeName() const = 0;
    /** The kind's name in the user's language. */
    virtual std::u16string GetDisplayName() const = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    /** Percent done, 0 to 100. */
    virtual double GetProgress();
    /** Empties `files` and appends the job's files (full paths). */
    virtual void GetFiles(std::vector<std::u16string>& files) const = 0;
    /** Runs `then` once the job's files are no longer written (after Stop): at once, or later
     *  on another thread. */
    virtual void WhenStopped(std::function<void()> then) { then(); }

    std::u16string GetName() const { return m_name; }
    /** Made fresh for every job; never stored. */
    const GUID& GetIdentifier() const { return m_identifier; }

    /** Fraction done, 0 to 1 (under the job's lock). */
    double GetProgressFraction() const;
    void SetProgressFraction(double fraction);
    double GetBaseProgress() const;
    void SetBaseProgress(double fraction);

    const Bytes& GetData() const { return m_data; }
    int32_t GetDataLength() const { return m_dataLength; }
    void SetData(Bytes data);
    /** The largest picture file a job reads into its data. */
    static constexpr uintmax_t kMaxDataBytes = 64 * 1024 * 1024;
    /** Reads the whole file at `path` into the data; false (data left as it was) when it cannot
     *  be read, is no regular file or is larger than kMaxDataBytes. */
    bool LoadDataFrom(const std::u16string& path);
    /** The whole file at `path` as LoadDataFrom reads it; null when it cannot be read. Any
     *  thread. */
    static Bytes ReadData(const std::u16string& path);

    /** Snapshot: its image file; clip: its thumbnail. */
    const std::u16string& GetPath() const { return m_path; }
    void SetPath(std::u16string path) { m_path = std::move(path); }
    /** Snapshot: its file length; clip: the recorded size the recorder reports (0 until then). */
    int64_t GetSize() const { return m_size; }
    void SetSize(int64_t size) { m_size = size; }
    /** "jpg", "bmp", "avi" or "ava". */
    const std::u16string& GetExtension() const { return m_extension; }
    void SetExtension(std::u16string extension) { m_extension = std::move(extension); }

protected:
    /** Guards the fields the exporter's thread writes (see the file comment). */
    mutable std::mutex m_lock;
    double m_progress = 0.0;     //< guarded by m_lock
    double m_baseProgress = 0.0; //< guarded by m_lock

private:
    std::u16string m_name;
    GUID m_identifier{};
    Bytes m_data;
    int32_t m_dataLength = 0;
    std::u16string m_path;
    int64_t m_size = 0;
    std::u16string m_extension;
};

/** A picture already saved in the spooler folder: it never runs. */
class CSpoolerElementSnapshot : public CSpoolerElement {
public:
    using CSpoolerElement::CSpoolerElement;

    int32_t GetKind() const override { return kSnapshot; }
    std::u16string GetTypeName() const override { return u"Snapshot"; }
    std::u16string GetDisplayName() const override;
    void Start() override {}
    void Stop() override {}
    void GetFiles(std::vector<std::u16string>& files) const override;
};

} // namespace wq
