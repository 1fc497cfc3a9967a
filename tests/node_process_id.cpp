// Node.js runs each of the browser build's test programs as a process of its own, but the C
// library there answers every one with the same process id (42), and the temporary folders the
// tests name after it collided when CTest ran the programs side by side. Each program reports
// the id of the Node.js process it runs in instead.
#include <emscripten.h>
#include <sys/types.h>

extern "C" pid_t getpid() {
  static const pid_t id = static_cast<pid_t>(
      EM_ASM_INT({ return (typeof process !== 'undefined' && process.pid) || 43; }));
  return id;
}
