#include "app/FaultHandler.h"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include <unistd.h>

namespace ZOK {

namespace {

// Async-signal-safe output: write(2) of fixed texts and hand-made numbers.
void faultWrite(const char* text) {
    const size_t n = std::strlen(text);
    ssize_t ignored = ::write(2, text, n);
    (void)ignored;
}

void faultWriteHex(uintptr_t value) {
    char buffer[2 + 2 * sizeof(value) + 1];
    char* p = buffer + sizeof(buffer) - 1;
    *p = 0;
    do {
        *--p = "0123456789abcdef"[value & 15];
        value >>= 4;
    } while (value);
    *--p = 'x';
    *--p = '0';
    faultWrite(p);
}

void faultWriteDecimal(int value) {
    char buffer[16];
    char* p = buffer + sizeof(buffer) - 1;
    *p = 0;
    unsigned v = value < 0 ? 0u : unsigned(value);
    do {
        *--p = char('0' + v % 10);
        v /= 10;
    } while (v);
    faultWrite(p);
}

const char* faultName(int sig) {
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV, access fault";
    case SIGBUS:
        return "SIGBUS, alignment or bus fault";
    case SIGILL:
        return "SIGILL, illegal instruction";
    case SIGFPE:
        return "SIGFPE, arithmetic trap";
    default:
        return "fault";
    }
}

void WiiRetailErrorHandler(int sig, siginfo_t* info, void*) {
    faultWrite("zok: fault: signal ");
    faultWriteDecimal(sig);
    faultWrite(" (");
    faultWrite(faultName(sig));
    faultWrite(") at address ");
    faultWriteHex(info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0);
    faultWrite("; stopped\n");
    ::_exit(FaultExitBase + sig);
}

// The handler's own stack, so that a stack overflow is still reported.
alignas(16) char g_faultStack[64 * 1024];

} // namespace

void Wii_InstallRetailErrorHandler() {
    stack_t stack;
    std::memset(&stack, 0, sizeof(stack));
    stack.ss_sp = g_faultStack;
    stack.ss_size = sizeof(g_faultStack);
    sigaltstack(&stack, nullptr);

    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_sigaction = &WiiRetailErrorHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE})
        sigaction(sig, &action, nullptr);
}

void simulateCrash() {
    // An unmapped byte well below every mapping; a byte access, so no
    // alignment check comes first.
    // Read through a volatile, so that the compiler neither sees the
    // address nor warns about it.
    static volatile uintptr_t address = 16;
    volatile char* target = reinterpret_cast<volatile char*>(address);
    *target = 1;
    std::abort(); // not reached: the write faults
}

} // namespace ZOK
