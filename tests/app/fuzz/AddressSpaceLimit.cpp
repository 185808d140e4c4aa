// The replay of the hand-over corpus runs in a bounded address space: a reader that reserved for
// what a message announces rather than for what it holds would fail here, not pass unseen.
// Left out under AddressSanitizer, which maps far more than the bound for its shadow.
#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__)
#define QRL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QRL_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

#ifndef QRL_ADDRESS_SANITIZER
// The program's libraries and the corpus need a fraction of this; one large reservation does not fit.
constexpr rlim_t kAddressSpace = rlim_t{2} << 30;

[[maybe_unused]] const bool limited = [] {
    rlimit limit{kAddressSpace, kAddressSpace};
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}();
#endif

} // namespace
