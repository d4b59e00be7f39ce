// Real processes on Windows: anonymous pipes, files, absent standard handles and a full disk.
// Included by process_support.h.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "process_types.h"

namespace mantika::test {

inline std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                    wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<std::size_t>(n));
  return wide;
}

// The program's file: a path as the build gives it, with the suffix Windows needs.
inline std::wstring ProgramFile(const std::string& program) {
  const bool hasSuffix = program.size() > 4 && program.compare(program.size() - 4, 4, ".exe") == 0;
  return Wide(hasSuffix ? program : program + ".exe");
}

// A command line that the started program's C run-time splits back into these arguments.
inline std::wstring CommandLine(const std::wstring& program, const std::vector<std::string>& args) {
  std::wstring line = L"\"" + program + L"\"";
  for (const std::string& arg : args) {
    std::wstring quoted = L" \"";
    int backslashes = 0;
    for (const wchar_t c : Wide(arg)) {
      if (c == L'\\') {
        ++backslashes;
      } else {
        if (c == L'"') quoted.append(static_cast<std::size_t>(backslashes + 1), L'\\');
        backslashes = 0;
      }
      quoted += c;
    }
    quoted.append(static_cast<std::size_t>(backslashes), L'\\');
    line += quoted + L"\"";
  }
  return line;
}

inline std::string ReadAll(HANDLE handle) {
  std::string data;
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(handle, buffer, sizeof buffer, &n, nullptr) && n > 0) data.append(buffer, n);
  return data;
}

inline void WriteAllTo(HANDLE handle, const std::string& data) {
  for (std::size_t done = 0; done < data.size();) {
    DWORD n = 0;
    const DWORD part = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1 << 16));
    if (!WriteFile(handle, data.data() + done, part, &n, nullptr) || n == 0) break;
    done += n;
  }
}

// A pipe whose two ends this process holds; neither is inherited until given to a child.
struct Pipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  Pipe() {
    if (!CreatePipe(&read, &write, nullptr, 1 << 16)) std::abort();
  }
};

inline void Close(HANDLE& handle) {
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  handle = nullptr;
}

// A file on a device that refuses every write with "disk full": Linux's /dev/full, which
// wine shows on its drive Z:. Windows itself has no such device.
inline HANDLE OpenFullDisk() {
  const HANDLE full = CreateFileW(L"Z:\\dev\\full", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  if (full == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "no full disk to write to: these tests run under wine\n");
    std::abort();
  }
  return full;
}

// Starts the program with the given standard handles, which it inherits and this process
// then closes; only they are inherited, so that no other child holds a pipe open.
inline PROCESS_INFORMATION Start(const std::string& program, const std::vector<std::string>& args,
                                 HANDLE in, HANDLE out, HANDLE err) {
  HANDLE handles[3] = {in, out, err};
  std::vector<HANDLE> inherited;
  for (HANDLE& h : handles) {
    if (h == nullptr || h == INVALID_HANDLE_VALUE) continue;
    bool seen = false;
    for (HANDLE i : inherited) seen |= i == h;
    if (!seen) {
      SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
      inherited.push_back(h);
    }
  }
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<char> attributes(size);
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
  InitializeProcThreadAttributeList(list, 1, 0, &size);
  if (!inherited.empty()) {
    UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited.data(),
                              inherited.size() * sizeof(HANDLE), nullptr, nullptr);
  }
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = in;
  startup.StartupInfo.hStdOutput = out;
  startup.StartupInfo.hStdError = err;
  startup.lpAttributeList = list;
  const std::wstring file = ProgramFile(program);
  std::wstring line = CommandLine(file, args);
  PROCESS_INFORMATION process{};
  const auto create = [&] {
    return CreateProcessW(file.c_str(), line.data(), nullptr, nullptr, TRUE,
                          EXTENDED_STARTUPINFO_PRESENT | CREATE_NO_WINDOW, nullptr, nullptr,
                          &startup.StartupInfo, &process);
  };
  BOOL started = create();
  // Under wine, now and then, a start while other tests start processes fails inside wine
  // with ERROR_INTERNAL_ERROR (1359), the program never run: started once more, and said.
  if (!started && GetLastError() == ERROR_INTERNAL_ERROR) {
    std::fprintf(stderr, "starting %s failed inside wine (error 1359): started again\n",
                 program.c_str());
    Sleep(200);
    started = create();
  }
  if (!started) {
    std::fprintf(stderr, "cannot start %s: error %lu\n", program.c_str(), GetLastError());
    std::abort();
  }
  DeleteProcThreadAttributeList(list);
  for (HANDLE h : inherited) CloseHandle(h);
  CloseHandle(process.hThread);
  return process;
}

inline int ExitCodeOf(HANDLE process) {
  WaitForSingleObject(process, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  return static_cast<int>(code);
}

inline Outcome RunProcess(const std::string& program, const std::string& input,
                          Output output = Output::Pipe, Input in = Input::Pipe,
                          const std::vector<std::string>& args = {}) {
  Pipe inPipe, outPipe, errPipe;
  HANDLE childIn = INVALID_HANDLE_VALUE;
  if (in == Input::Pipe) {
    childIn = inPipe.read;
  } else {
    Close(inPipe.read);
    if (in == Input::Directory) {
      childIn = CreateFileW(L".", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    }
  }
  wchar_t fileName[MAX_PATH] = L"";
  HANDLE childOut = INVALID_HANDLE_VALUE;
  switch (output) {
    case Output::Pipe:
    case Output::ReaderGone:
      childOut = outPipe.write;
      break;
    case Output::File: {
      wchar_t dir[MAX_PATH];
      GetTempPathW(MAX_PATH, dir);
      GetTempFileNameW(dir, L"mnt", 0, fileName);
      childOut = CreateFileW(fileName, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
      break;
    }
    case Output::Closed:
      break;
    case Output::DevFull:
      childOut = OpenFullDisk();
      break;
  }
  if (childOut != outPipe.write) Close(outPipe.write);
  const PROCESS_INFORMATION process = Start(program, args, childIn, childOut, errPipe.write);
  if (output == Output::ReaderGone) Close(outPipe.read);
  // The input goes in from its own thread, so that the program may write while it reads.
  std::thread writer([&input, handle = inPipe.write]() mutable {
    WriteAllTo(handle, input);
    Close(handle);
  });
  Outcome outcome;
  std::thread errReader([&outcome, handle = errPipe.read] { outcome.err = ReadAll(handle); });
  if (outPipe.read != nullptr) outcome.out = ReadAll(outPipe.read);
  errReader.join();
  writer.join();
  outcome.exitCode = ExitCodeOf(process.hProcess);
  CloseHandle(process.hProcess);
  Close(outPipe.read);
  Close(errPipe.read);
  if (output == Output::File) {
    const HANDLE file = CreateFileW(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    outcome.out = ReadAll(file);
    CloseHandle(file);
    DeleteFileW(fileName);
  }
  return outcome;
}

// A running program whose standard input stays open until closed; its output goes to a pipe
// that nobody reads (the programs here write less than a pipe holds).
class Child {
 public:
  explicit Child(const std::string& program) {
    Pipe in, out;
    out_ = out.read;
    input_ = in.write;
    process_ = Start(program, {}, in.read, out.write, INVALID_HANDLE_VALUE).hProcess;
  }
  ~Child() {
    CloseInput();
    if (Running()) TerminateProcess(process_, 1);
    Wait();
    CloseHandle(process_);
    Close(out_);
  }
  void Feed(const std::string& text) { WriteAllTo(input_, text); }
  void CloseInput() { Close(input_); }
  bool Running() { return WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }
  // Waits for the end; gives the exit code.
  int Wait() { return ExitCodeOf(process_); }

 private:
  HANDLE process_ = nullptr;
  HANDLE input_ = nullptr;
  HANDLE out_ = nullptr;
};

// No terminal from here: wine's pseudo-console hands the program's output past its pipe to
// the terminal wine runs on. The Windows programs meet a console in windows_console_test.py
// instead, which runs them through wine on a pseudo-terminal.
inline constexpr const char* WithoutTerminal =
    "a terminal test; windows_console_test.py runs the program on wine's console";

}  // namespace mantika::test
