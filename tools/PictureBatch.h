// Encodes the pictures of a batch on worker threads while the caller draws
// the next ones, and hands the results over in the order they were drawn,
// from one thread of its own. Drawing needs the framework's device context
// and so stays on the caller's thread; encoding a recorded picture needs
// nothing but Qt's painting on an image, which any thread may do.
#ifndef KELPA_TOOLS_PICTUREBATCH_H
#define KELPA_TOOLS_PICTUREBATCH_H

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/gdi/Picture.h"
#include "tools/PictureMaker.h"

// One picture in PNG or SVG, with what the exporter says of its canvas.
PictureResult EncodePicture(const afx::Picture& picture, ExportFormat format);

class PictureBatch {
public:
    // Encodes in PNG or SVG; sink as PictureMaker::Make describes it.
    PictureBatch(ExportFormat format, const PictureSink& sink);
    // Waits for every picture added to be handed over, or for the sink to
    // have stopped the run.
    ~PictureBatch();
    PictureBatch(const PictureBatch&) = delete;
    PictureBatch& operator=(const PictureBatch&) = delete;

    // Adds the next picture; waits while enough are queued already. False
    // once the sink has stopped the run.
    bool Add(afx::Picture picture);

private:
    struct Task {
        std::size_t nIndex;
        afx::Picture picture;
    };

    void Encode();
    void Deliver();

    const ExportFormat m_format;
    const PictureSink& m_sink;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Task> m_tasks;
    std::map<std::size_t, PictureResult> m_done;
    std::size_t m_nAdded = 0;
    bool m_bAllAdded = false;
    bool m_bStopped = false;
    std::vector<std::thread> m_encoders;
    std::thread m_deliverer;
};

#endif
