#include "tools/PictureBatch.h"

#include <algorithm>
#include <utility>

#include "framework/core/Diagnostics.h"

namespace {

// Beside the thread that draws; a few are enough to keep pace with it.
std::size_t EncoderCount()
{
    const unsigned nCores = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(nCores > 1 ? nCores - 1 : 1, 1, 8);
}

}  // namespace

PictureResult EncodePicture(const afx::Picture& picture, ExportFormat format)
{
    PictureResult result;
    result.bCut = picture.IsCut();
    result.nWidth = picture.GetSize().cx;
    result.nHeight = picture.GetSize().cy;
    switch (format) {
    case ExportFormat::Png:
        result.bMade = picture.EncodePng(&result.bytes);
        break;
    case ExportFormat::Svg:
        result.bMade = picture.EncodeSvg(&result.bytes, "Kelpa");
        break;
    case ExportFormat::Csv:
    case ExportFormat::Pdf:
        // Not pictures: the sweep and the printed page are made elsewhere.
        ASSERT(FALSE);
        break;
    }
    return result;
}

PictureBatch::PictureBatch(ExportFormat format, const PictureSink& sink)
    : m_format(format)
    , m_sink(sink)
{
    const std::size_t nEncoders = EncoderCount();
    for (std::size_t i = 0; i < nEncoders; i++)
        m_encoders.emplace_back(&PictureBatch::Encode, this);
    m_deliverer = std::thread(&PictureBatch::Deliver, this);
}

PictureBatch::~PictureBatch()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bAllAdded = true;
    }
    m_changed.notify_all();
    for (std::thread& encoder : m_encoders)
        encoder.join();
    m_deliverer.join();
}

bool PictureBatch::Add(afx::Picture picture)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Recordings wait here rather than pile up: twice as many as there are
    // encoders keeps each of them busy.
    m_changed.wait(lock, [this] {
        return m_bStopped || m_tasks.size() < 2 * m_encoders.size();
    });
    if (m_bStopped)
        return false;
    m_tasks.push_back({m_nAdded++, std::move(picture)});
    lock.unlock();
    m_changed.notify_all();
    return true;
}

void PictureBatch::Encode()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock,
            [this] { return m_bStopped || m_bAllAdded || !m_tasks.empty(); });
        if (m_bStopped || m_tasks.empty())
            return;
        Task task = std::move(m_tasks.front());
        m_tasks.pop_front();
        lock.unlock();
        m_changed.notify_all();
        PictureResult result = EncodePicture(task.picture, m_format);
        lock.lock();
        m_done.emplace(task.nIndex, std::move(result));
        m_changed.notify_all();
    }
}

void PictureBatch::Deliver()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (std::size_t nNext = 0;; nNext++) {
        m_changed.wait(lock, [this, nNext] {
            return m_done.count(nNext) != 0
                || (m_bAllAdded && nNext == m_nAdded);
        });
        const auto it = m_done.find(nNext);
        if (it == m_done.end())
            return;  // every picture is handed over
        PictureResult result = std::move(it->second);
        m_done.erase(it);
        lock.unlock();
        const bool bGoOn = m_sink(nNext, result);
        lock.lock();
        if (!bGoOn) {
            m_bStopped = true;
            m_tasks.clear();
            m_changed.notify_all();
            return;
        }
    }
}
