// The store under a process that dies at any moment (SIGKILL) and under a full disk:
// a separate writer program does the writing, this test kills it and looks at the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "PrefsWriterPlan.h"
#include "platform/prefs/PrefStore.h"
#include "prefs/SqliteFile.h"
#include "support/TempDir.h"

namespace ringside {
namespace {

using ringside::testing::SqliteFile;
using ringside::testing::TempDir;
using Model = std::map<std::string, long long>;

void Apply(Model& model, long op) {
  if (writer_plan::IsDelete(op))
    model.erase(writer_plan::KeyOf(op));
  else
    model[writer_plan::KeyOf(op)] = writer_plan::ValueOf(op);
}

// The writer program with its stdout on a pipe, read line by line.
class Writer {
 public:
  explicit Writer(const std::vector<std::string>& args, const std::string& errorFile) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (err >= 0) dup2(err, STDERR_FILENO);
      close(out[0]);
      close(out[1]);
      std::vector<char*> argv;
      std::string program = RINGSIDE_PREFS_WRITER;
      argv.push_back(program.data());
      std::vector<std::string> copy = args;
      for (std::string& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    close(out[1]);
    fd_ = out[0];
  }
  ~Writer() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
    if (fd_ >= 0) close(fd_);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // The next complete line, or nothing at the end of the output.
  std::optional<std::string> ReadLine() {
    while (true) {
      auto newline = buffer_.find('\n');
      if (newline != std::string::npos) {
        std::string line = buffer_.substr(0, newline);
        buffer_.erase(0, newline + 1);
        return line;
      }
      char chunk[4096];
      ssize_t n = read(fd_, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;  // a partial last line was never reported
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }
  void Kill() { kill(pid_, SIGKILL); }
  int Wait() {
    int status = 0;
    if (pid_ > 0) waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string buffer_;
};

long ParseDone(const std::string& line) {
  if (line.rfind("done ", 0) != 0) return -1;
  return std::strtol(line.c_str() + 5, nullptr, 10);
}

Model RowsOf(const std::string& file) {
  SqliteFile db(file);
  // Killed before the table was made: an empty store.
  if (db.Text("SELECT count(*) FROM sqlite_master WHERE name = 'prefs'") != "1") return {};
  return db.Rows();
}

int EnvOr(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

std::vector<std::string> ErrorLines(const std::string& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(PrefStoreKillTest, EveryReportedWriteSurvivesAKillAtAnyMoment) {
  const int kills = EnvOr("RINGSIDE_KILL_COUNT", 30);
  const unsigned seed = static_cast<unsigned>(EnvOr("RINGSIDE_KILL_SEED", std::random_device{}()));
  SCOPED_TRACE("RINGSIDE_KILL_SEED=" + std::to_string(seed));
  std::mt19937 random(seed);
  TempDir dir;
  const std::string file = dir / PrefStore::kFileName;
  const std::string errors = dir / "writer-errors.txt";
  Model model;
  long next = 0;  // the first operation not yet reported done

  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k) + " from operation " + std::to_string(next));
    {
      Writer writer({dir.str(), std::to_string(next)}, errors);
      // Now and then before the first write (while the store opens), mostly in the middle.
      const int linesFirst = std::uniform_int_distribution<int>(0, 4)(random) == 0
                                 ? 0
                                 : std::uniform_int_distribution<int>(1, 300)(random);
      for (int i = 0; i < linesFirst; ++i) {
        auto line = writer.ReadLine();
        ASSERT_TRUE(line) << "the writer stopped early";
        long op = ParseDone(*line);
        ASSERT_EQ(op, next) << *line;
        Apply(model, op);
        ++next;
      }
      std::this_thread::sleep_for(
          std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
      writer.Kill();
      // What it reported before it died counts as done as well.
      while (auto line = writer.ReadLine()) {
        long op = ParseDone(*line);
        ASSERT_EQ(op, next) << *line;
        Apply(model, op);
        ++next;
      }
      int status = writer.Wait();
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    }

    // Killed before the store made its file (only the first writer can be): nothing done.
    if (!std::filesystem::exists(file)) {
      ASSERT_EQ(next, 0);
      continue;
    }
    {
      SqliteFile db(file);
      ASSERT_EQ(db.IntegrityCheck(), "ok");
    }
    // The operation in flight at the kill may or may not have been committed.
    Model withInFlight = model;
    Apply(withInFlight, next);
    Model rows = RowsOf(file);
    ASSERT_TRUE(rows == model || rows == withInFlight)
        << rows.size() << " rows, " << model.size() << " expected";

    std::vector<std::string> storeErrors;
    PrefStore store(dir.str(), [&](const std::string& text) { storeErrors.push_back(text); });
    EXPECT_TRUE(storeErrors.empty()) << storeErrors.front();
    Model seen;
    for (const auto& [key, value] : store.All()) seen[key] = value;
    ASSERT_EQ(seen, rows);
  }
  EXPECT_TRUE(ErrorLines(errors).empty()) << ErrorLines(errors).front();
  EXPECT_GT(next, 0);
}

// A file-size limit on the writer stands in for a full disk: its writes fail with the
// same errors, and lifting the limit is the disk getting room again.
struct FullDiskRun {
  int status;
  std::vector<std::string> errors;
  Model memory;  // what the writer's store held when it quit
  Model rows;    // what the file holds afterwards
};

FullDiskRun RunWithFullDisk(const TempDir& dir, long count, std::vector<std::string> options) {
  const std::string errors = dir / "writer-errors.txt";
  std::vector<std::string> args = {dir.str(), "0", std::to_string(count), "--file-size-limit",
                                   "65536"};
  args.insert(args.end(), options.begin(), options.end());
  FullDiskRun run{};
  Writer writer(args, errors);
  while (auto line = writer.ReadLine()) {
    if (line->rfind("value ", 0) != 0) continue;
    auto space = line->rfind(' ');
    run.memory[line->substr(6, space - 6)] = std::strtoll(line->c_str() + space + 1, nullptr, 10);
  }
  run.status = writer.Wait();
  run.errors = ErrorLines(errors);
  SqliteFile db(dir / PrefStore::kFileName);
  EXPECT_EQ(db.IntegrityCheck(), "ok");
  run.rows = RowsOf(dir / PrefStore::kFileName);
  return run;
}

Model ModelOf(long count) {
  Model model;
  for (long op = 0; op < count; ++op) Apply(model, op);
  return model;
}

// 64 KB of room: the journal fills it again and again, is written back to make room each
// time, and every write reaches the file with no error at all.
TEST(PrefStoreKillTest, AJournalThatFillsTheDiskMakesRoomAndEveryWriteGoesThrough) {
  for (long group : {1L, 7L}) {
    SCOPED_TRACE("groups of " + std::to_string(group));
    TempDir dir;
    const long count = 400;
    FullDiskRun run = RunWithFullDisk(dir, count, {"--group", std::to_string(group)});
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status;
    EXPECT_TRUE(run.errors.empty()) << run.errors.front();
    EXPECT_EQ(run.rows, ModelOf(count));
  }
}

// A disk full for good halfway (single writes and write groups of 7): the file keeps every
// write made before, whole groups only, and one error line says the rest stays in memory.
TEST(PrefStoreKillTest, AFullDiskKeepsValuesInMemoryWithOneErrorLine) {
  for (long group : {1L, 7L}) {
    SCOPED_TRACE("groups of " + std::to_string(group));
    TempDir dir;
    const long count = 400, full = 196;  // a whole number of groups of either size
    FullDiskRun run = RunWithFullDisk(
        dir, count, {"--group", std::to_string(group), "--full-after", std::to_string(full - 1)});
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status;
    ASSERT_EQ(run.errors.size(), 1u);
    EXPECT_NE(run.errors[0].find("cannot be written"), std::string::npos) << run.errors[0];
    EXPECT_EQ(run.memory, ModelOf(count));
    EXPECT_EQ(run.rows, ModelOf(full));
  }
}

TEST(PrefStoreKillTest, ValuesKeptInMemoryReachTheFileWhenThereIsRoomAgainAtQuit) {
  for (long group : {1L, 7L}) {
    SCOPED_TRACE("groups of " + std::to_string(group));
    TempDir dir;
    const long count = 400;
    FullDiskRun run = RunWithFullDisk(
        dir, count,
        {"--group", std::to_string(group), "--full-after", "195", "--lift-limit-before-quit"});
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status;
    ASSERT_EQ(run.errors.size(), 1u);
    EXPECT_EQ(run.rows, ModelOf(count));
  }
}

}  // namespace
}  // namespace ringside
