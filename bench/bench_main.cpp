// The benchmark program's entry: Google Benchmark's own, except that a benchmark that reports
// an error (an allocation where none may be, a broken fixture) makes the program fail, so that
// the test command's run of every benchmark catches it.
#include <benchmark/benchmark.h>

#include <vector>

namespace {

/// Shows every run through the reporter that the command line chose, and remembers whether
/// any run reported an error.
class FailureWatch final : public benchmark::BenchmarkReporter {
  public:
    explicit FailureWatch(benchmark::BenchmarkReporter& shown) : shown_(shown) {}

    bool ReportContext(const Context& context) override { return shown_.ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            failed_ = failed_ || run.error_occurred;
        }
        shown_.ReportRuns(runs);
    }
    void Finalize() override { shown_.Finalize(); }

    bool Failed() const { return failed_; }

  private:
    benchmark::BenchmarkReporter& shown_;
    bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    FailureWatch watch(*benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&watch);
    benchmark::Shutdown();
    return watch.Failed() ? 1 : 0;
}
