// Helpers of the picture control's tests: the GIF fixtures, crafted GIF bytes, and a recorder of the
// frames the animation thread draws.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <chrono>
#include <condition_variable>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "app/picture_ex.h"
#include "platform/win_types.h"

using Bytes = std::vector<BYTE>;

inline Bytes ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray a = f.readAll();
    return Bytes(a.begin(), a.end());
}

// A fixture written by gif_fixtures/make_fixtures.py with Pillow's encoder.
inline Bytes Fixture(const char* name) {
    return ReadFile(QStringLiteral(PEMBROSK_GIF_FIXTURES "/%1").arg(QString::fromLatin1(name)));
}

// The About box's animation as the program carries it.
inline Bytes AboutGif() { return ReadFile(QStringLiteral(":/res/gif/147.gif")); }

inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline Bytes Cut(const Bytes& b, size_t dropFromEnd) { return Bytes(b.begin(), b.end() - dropFromEnd); }

// The frames drawn by the animation thread with the time each was drawn, and optionally a copy of the
// back buffer at that moment.
class FrameRecorder {
public:
    using Clock = std::chrono::steady_clock;
    struct Shot {
        int frame;
        Clock::time_point at;
        QImage buffer;
    };

    void Attach(CPictureEx& picture, bool keepBuffers = false) {
        m_picture = &picture;
        picture.SetFrameHook([this, keepBuffers](int frame) {
            Shot shot{frame, Clock::now(), keepBuffers ? m_picture->BackBuffer() : QImage()};
            std::lock_guard<std::mutex> lock(m_mutex);
            m_shots.push_back(std::move(shot));
            m_cv.notify_all();
        });
    }
    // Waits until n frames were drawn; false after timeout.
    bool WaitFor(size_t n, std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cv.wait_for(lock, timeout, [&] { return m_shots.size() >= n; });
    }
    std::vector<Shot> Shots() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_shots;
    }
    size_t Count() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_shots.size();
    }

private:
    CPictureEx* m_picture = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<Shot> m_shots;
};
