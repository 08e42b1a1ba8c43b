// Package reading and extraction figures.
//
// BM_ReadPackage: reading costs the tables only. items/1000 vs items/10000 scales with the tables,
// and a gigabyte of blob data (a sparse hole in the blob area) does not change the time.
// BM_ExtractStored vs BM_PlainCopy: an uncompressed 64 MiB item extracted to a file against a plain
// copy of the same bytes. BM_ExtractHugeItem: a 1 GiB stored item from a sparse file into /dev/null;
// the counters report the largest single allocation (the copy buffer, 512 KiB).

#include "package/extraction.h"
#include "package/package.h"
#include "package/package_writer.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <unistd.h>

namespace {

std::atomic<size_t> gLargestAllocation{0};

}  // namespace

// Counting replacement of the global allocator. GCC 12 takes the inlined malloc/free pair for a
// new/delete mismatch; it is the documented way to replace them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t n)
{
    size_t seen = gLargestAllocation.load(std::memory_order_relaxed);
    while (n > seen && !gLargestAllocation.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
    }
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}

namespace {

constexpr int64_t kGiB = int64_t(1) << 30;

const std::string& BenchFolder()
{
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "ss-bench-package-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        std::atexit([] { std::filesystem::remove_all(BenchFolder()); });
        return pattern + "/";
    }();
    return folder;
}

// A package of `items` items with 1 KiB blobs, then `hole` more bytes of blob area that exist only
// as a sparse hole before the trailer.
std::string MakePackage(int items, int64_t hole)
{
    const std::string path = BenchFolder() + "items-" + std::to_string(items) + "-hole-" + std::to_string(hole);
    if (std::filesystem::exists(path))
        return path;
    ss::PackageContents c;
    c.Texts.SaverTitle = "Bench";
    c.NamedData = {{"o:clock:face", "PNG"}};
    for (int i = 0; i < items; ++i) {
        ss::PackageContents::Item item;
        item.Record.Extension = ".JPG";
        item.Record.caption = "Item " + std::to_string(i);
        item.Blob.Data.assign(1024, char(i));
        c.Items.push_back(std::move(item));
    }
    ss::WritePackage(c, "", path);
    if (hole == 0)
        return path;

    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string trailer = bytes.substr(bytes.size() - ss::kTrailerSize);
    bytes.resize(bytes.size() - ss::kTrailerSize);
    ss::PackageHeader h = ss::DecodeHeader(reinterpret_cast<const uint8_t*>(trailer.data()));
    h.PackageSize += int32_t(hole);
    ss::EncodeHeader(h, reinterpret_cast<uint8_t*>(trailer.data()));
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    if (::pwrite(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size()) ||
        ::pwrite(fd, trailer.data(), trailer.size(), off_t(int64_t(bytes.size()) + hole)) != ssize_t(trailer.size()))
        std::abort();
    ::close(fd);
    return path;
}

void BM_ReadPackage(benchmark::State& state)
{
    const std::string path = MakePackage(int(state.range(0)), state.range(1) * kGiB);
    for (auto _ : state) {
        const ss::Package p = ss::ReadPackage(path);
        benchmark::DoNotOptimize(p.Items.data());
    }
    state.counters["file_MiB"] = double(std::filesystem::file_size(path)) / double(1 << 20);
}
BENCHMARK(BM_ReadPackage)
    ->ArgNames({"items", "blob_GiB"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

const std::string& StoredSource()
{
    static const std::string path = [] {
        const std::string p = BenchFolder() + "stored-64MiB";
        std::string data(64 << 20, '\0');
        uint32_t seed = 1;
        for (auto& ch : data) {
            seed = seed * 1664525u + 1013904223u;
            ch = char(seed >> 24);
        }
        std::ofstream(p, std::ios::binary).write(data.data(), std::streamsize(data.size()));
        return p;
    }();
    return path;
}

void BM_ExtractStored(benchmark::State& state)
{
    const std::string& source = StoredSource();
    const std::string target = BenchFolder() + "extracted";
    for (auto _ : state)
        ss::ExtractToFile(source, target, false, 64 << 20, 0, 0);
    state.SetBytesProcessed(int64_t(state.iterations()) * (64 << 20));
}
BENCHMARK(BM_ExtractStored)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainCopy(benchmark::State& state)
{
    const std::string& source = StoredSource();
    const std::string target = BenchFolder() + "copied";
    for (auto _ : state)
        std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
    state.SetBytesProcessed(int64_t(state.iterations()) * (64 << 20));
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExtractHugeItem(benchmark::State& state)
{
    const std::string path = MakePackage(1, kGiB);
    const ss::Package p = ss::ReadPackage(path);
    const int64_t blobStart = p.Location.FileSize - ss::kTrailerSize - kGiB;
    size_t largest = 0;
    for (auto _ : state) {
        gLargestAllocation = 0;
        ss::ExtractToFile(path, "/dev/null", false, int32_t(kGiB), 0, blobStart);
        largest = std::max(largest, gLargestAllocation.load());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kGiB);
    state.counters["largest_alloc_KiB"] = double(largest) / 1024.0;
}
BENCHMARK(BM_ExtractHugeItem)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
