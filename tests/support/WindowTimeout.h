// How long a test waits on a real window (to be shown, to become active, to finish the work
// queued on its event loop) before it fails. Generous on purpose: the sanitizer build on a busy
// machine runs many times slower, and a passing test never waits that long.
#pragma once

constexpr int WindowTimeoutMs = 30000;
