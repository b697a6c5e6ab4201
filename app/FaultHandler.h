#pragma once
// The program's fault handler. A faulting instruction is never resumed: a
// data or instruction access fault, an alignment fault, an illegal
// instruction or an arithmetic trap stops the program at once, printing
// the signal and the faulting address on stderr, with the status
// FaultExitBase + the signal number. The handler runs on its own stack, so
// a stack overflow is reported too. Floating-point exceptions stay masked
// (the host default), so no floating-point operation traps.
namespace ZOK {

constexpr int FaultExitBase = 128;

// Installs the handler for SIGSEGV, SIGBUS, SIGILL and SIGFPE.
void Wii_InstallRetailErrorHandler();

// Faults on purpose (the option "simulatecrash"): a write to an unmapped
// low address.
[[noreturn]] void simulateCrash();

} // namespace ZOK
