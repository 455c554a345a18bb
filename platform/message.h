// Window messages between threads: message targets (our stand-in for windows) each owned by the thread
// that created it, PostMessage/SendMessage with the framework's semantics, and a per-thread message loop
// with timers and a quit message.
//
// - PostMessage queues to the owner thread's queue; a post to a destroyed target is dropped, and the
//   optional free function releases an owned lParam (also when the target dies before dispatch).
// - SendMessage on the owner thread calls the procedure directly; from another thread it queues the
//   message and blocks until the owner has run it, returning the procedure's result. A send to a
//   destroyed target, or one whose thread has ended, returns 0 at once, and senders already waiting on
//   it are released with 0 when it is destroyed or its thread's queue ends.
// - A thread that waits in SendMessage still handles messages sent to its own targets, so two threads
//   sending to each other do not deadlock.
// - Timers fire on the owner thread's loop; a timer with a TIMERPROC calls it directly instead of the
//   target's procedure; missed ticks are not caught up.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/win_types.h"

struct MessageTarget;
using HWND = MessageTarget*;

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_TIMER = 0x0113;

using WNDPROC = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using LPARAM_FREE = void (*)(LPARAM);

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // A posted message's owned-lParam release, run by DispatchMessage when the target is gone by then.
    LPARAM_FREE freeParam = nullptr;
};

// Creates a target owned by the calling thread and delivers WM_CREATE to proc before returning.
// Returns nullptr when proc is empty or WM_CREATE returns -1 (the target is then destroyed again).
HWND CreateMessageTarget(WNDPROC proc);
// Delivers WM_DESTROY (on the owner thread: call it there; elsewhere it returns FALSE), then retires
// the handle. Queued messages for it are dropped (owned lParams freed) and waiting senders get 0.
// Handles stay valid to pass to the functions below, which then fail; they are never reused.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LPARAM_FREE freeParam = nullptr);
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Posts WM_QUIT with the exit code to the calling thread's queue.
void PostQuitMessage(int exitCode);
// Posts a message that is not for any target (hwnd nullptr) to the queue of another thread's loop,
// identified by a thread queue id from CurrentThreadQueueId(); used to ask a loop to quit.
using ThreadQueueId = std::uintptr_t;
ThreadQueueId CurrentThreadQueueId();
BOOL PostThreadMessage(ThreadQueueId thread, UINT msg, WPARAM wParam, LPARAM lParam);

// Waits for the next message of the calling thread; FALSE when it is WM_QUIT.
BOOL GetMessage(MSG* msg);
// Non-blocking; TRUE when a message was taken.
BOOL PeekMessage(MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
// Get/dispatch until WM_QUIT; returns its exit code.
int RunMessageLoop();

// The timer runs on the loop of hwnd's owner thread (also when set from another thread); periods below
// 10 ms are raised to 10 ms; setting an existing (hwnd, id) restarts it. hwnd nullptr makes a timer of the
// calling thread with an id of its own, which is returned. 0 when hwnd is not a live target.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Called when a thread's queue is about to end (the thread is leaving): every target the thread still
// owns is retired and its waiting senders get 0. Runs automatically at thread exit too.
void EndThreadQueue();

// Lets GetMessage of the calling thread also wait on a descriptor: when the thread has nothing queued and
// fd is readable, onReadable runs on it (then GetMessage goes on waiting), so one thread can serve its
// queue and, say, sockets without a second thread handing it what they bring. A sender waiting in
// SendMessage does not watch it. fd -1 ends the watch; FALSE when the queue cannot wait on a descriptor.
// The descriptor must stay open until the watch ends.
BOOL SetQueueWaitDescriptor(int fd, std::function<void()> onReadable);

// For a thread whose loop is not RunMessageLoop (the GUI thread): fn is called, from any thread, each
// time something is queued for the calling thread, so the owner's own loop can drain it with
// PeekMessage/DispatchMessage. Timers of such a thread are due at NextTimerDueMs() ms from now.
void SetQueueWakeHandler(std::function<void()> fn);
// Runs due timers and every queued message of the calling thread; returns how many were handled.
int DrainThreadQueue();
// Milliseconds until the calling thread's next timer is due; -1 when it has none.
int NextTimerDueMs();
