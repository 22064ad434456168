// ServerProcess: plovrantis-server (or the game) as a child process whose standard output
// is read line by line; and a PostgreSQL cluster of its own in a temporary folder.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

class ChildProcess {
public:
  explicit ChildProcess(const std::vector<std::string> &argv) {
    int out[2];
    if (pipe(out) != 0)
      throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      close(out[1]);
      std::vector<char *> args;
      for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
    close(out[1]);
    fd_ = out[0];
  }
  ~ChildProcess() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0)
      close(fd_);
  }
  ChildProcess(const ChildProcess &) = delete;
  ChildProcess &operator=(const ChildProcess &) = delete;

  // The next line that holds `text`, within `seconds`; every line read is kept in output().
  std::optional<std::string> lineWith(const std::string &text, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      size_t nl;
      while ((nl = pending_.find('\n')) != std::string::npos) {
        std::string line = pending_.substr(0, nl);
        pending_.erase(0, nl + 1);
        output_ += line + "\n";
        if (line.find(text) != std::string::npos)
          return line;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                      until - std::chrono::steady_clock::now())
                      .count();
      if (left <= 0)
        return std::nullopt;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0)
        continue;
      char buf[4096];
      ssize_t n = read(fd_, buf, sizeof buf);
      if (n <= 0)
        return std::nullopt;
      pending_.append(buf, static_cast<size_t>(n));
    }
  }
  const std::string &output() const { return output_; }

  void signal(int sig) { kill(pid_, sig); }
  // The exit code, or -1 for a death by signal or no exit within `seconds`.
  int wait(double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      usleep(20000);
    }
    return -1;
  }

private:
  pid_t pid_ = -1;
  int fd_ = -1;
  bool reaped_ = false;
  std::string pending_, output_;
};

inline std::string MakeTempDir(const char *name) {
  std::string pattern = (std::filesystem::temp_directory_path() / name).string() + "-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data()))
    throw std::runtime_error("cannot make a temporary folder");
  return buf.data();
}

// A PostgreSQL cluster in a temporary folder, reached by a Unix socket there, run by an
// unprivileged user when the tests run as root (PostgreSQL refuses to run as root).
class PostgresCluster {
public:
  PostgresCluster() {
    for (const auto &v : std::filesystem::directory_iterator("/usr/lib/postgresql"))
      if (std::filesystem::exists(v.path() / "bin/initdb"))
        bin_ = (v.path() / "bin").string();
    if (bin_.empty())
      throw std::runtime_error("no PostgreSQL server installed (Debian's postgresql)");
    dir_ = MakeTempDir("plovrantis-pg");
    std::string as;
    if (geteuid() == 0) {
      if (std::system(("chown nobody " + dir_).c_str()) != 0)
        throw std::runtime_error("cannot hand the folder to nobody");
      as = "runuser -u nobody -- ";
    }
    run(as + bin_ + "/initdb -D " + dir_ + "/data -A trust -U plovrantis >" + dir_ +
        "/initdb.log 2>&1");
    run(as + "sh -c \"echo \\\"listen_addresses = ''\\\" >>" + dir_ +
        "/data/postgresql.conf && echo \\\"unix_socket_directories = '" + dir_ + "'\\\" >>" + dir_ +
        "/data/postgresql.conf\"");
    run(as + bin_ + "/pg_ctl -D " + dir_ + "/data -l " + dir_ + "/server.log -w start >" + dir_ +
        "/pg_ctl.log 2>&1");
    started_ = true;
  }
  ~PostgresCluster() {
    if (started_) {
      std::string as = geteuid() == 0 ? "runuser -u nobody -- " : "";
      std::system(
          (as + bin_ + "/pg_ctl -D " + dir_ + "/data -m fast -w stop >/dev/null 2>&1").c_str());
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // A fresh, empty database; its address.
  std::string freshDatabase() {
    std::string name = "boards_" + std::to_string(++databases_);
    run(bin_ + "/createdb -h " + dir_ + " -U plovrantis " + name);
    return "postgresql:///" + name + "?host=" + dir_ + "&user=plovrantis";
  }

private:
  void run(const std::string &command) {
    if (std::system(command.c_str()) != 0)
      throw std::runtime_error("failed: " + command);
  }
  std::string bin_, dir_;
  bool started_ = false;
  int databases_ = 0;
};
