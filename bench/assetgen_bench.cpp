// Wall time of the asset generator over the whole manifest: every picture,
// sound, particle definition and font, on one thread and on eight. The scene
// backgrounds are the heaviest pictures (rooms crowded with shelves, plants
// and decoys), and each hidden object paints a thing of its room.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_GenerateEveryAsset(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path out = fs::temp_directory_path() / ("assetgen-bench-" + std::to_string(::getpid()));
  std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 \"") + DETECTIVE_ASSETGEN + "\" --manifest \"" +
                    DETECTIVE_SOURCE_DIR + "/assets/manifest.tsv\" --out \"" + out.string() + "\" --jobs " +
                    std::to_string(state.range(0)) + " " + DETECTIVE_ASSETGEN_FONTS + " > /dev/null";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("the generator failed");
      break;
    }
  }
  fs::remove_all(out);
}
BENCHMARK(BM_GenerateEveryAsset)->Arg(1)->Arg(8)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
