/*
 * Packs data as LZSS: plain bytes and references to earlier places in a ring, in groups of up to
 * eight items behind a flag byte. The encoder is greedy and takes the longest match that the
 * finder offers at each place. It must ask before it has the finder remember a place, or that
 * place would match itself.
 */
#include "authoring/lzss_writer.h"

#include "authoring/byte_writer.h"
#include "data/lzss.h"

#include <algorithm>

namespace velto::authoring {
namespace {

struct Match {
    size_t start = 0;
    size_t length = 0;
};

/// Chains the places of the data that begin with the same three bytes, newest first.
class MatchFinder {
public:
    explicit MatchFinder(ByteView data) : data_(data) {}

    Match Longest(size_t at) const
    {
        Match best;
        const ByteView wanted = data_.subspan(at, std::min(LZSS_MAX_MATCH, data_.size() - at));
        size_t start = wanted.size() >= LZSS_MIN_MATCH ? newest_[Hash(at)] : NONE;
        // Places a whole ring or more back end the search, as their slots in previous_ may hold
        // newer places by now.
        for (int tries = 0; tries < MAX_TRIES && start != NONE && at - start < LZSS_RING_SIZE; ++tries) {
            // The match may run past the current place into its own bytes: in aaaa, place 1
            // matches place 0 for three bytes.
            const size_t length =
                std::mismatch(wanted.begin(), wanted.end(), &data_[start]).first - wanted.begin();
            if (length > best.length)
                best = {start, length};
            if (length == wanted.size())
                break;
            start = previous_[start % LZSS_RING_SIZE];
        }
        return best;
    }

    void Remember(size_t at)
    {
        if (data_.size() - at < LZSS_MIN_MATCH)
            return;
        previous_[at % LZSS_RING_SIZE] = newest_[Hash(at)];
        newest_[Hash(at)] = at;
    }

private:
    static constexpr size_t NONE = SIZE_MAX;
    static constexpr int MAX_TRIES = 32;
    static constexpr int HASH_BITS = 14;

    size_t Hash(size_t at) const
    {
        const uint32_t three = data_[at] << 16 | data_[at + 1] << 8 | data_[at + 2];
        // Different triples may share a chain; Longest compares the bytes, so that costs tries and
        // not correctness.
        return three * 2654435761U >> (32 - HASH_BITS);
    }

    ByteView data_;
    std::vector<size_t> newest_ = std::vector(size_t{1} << HASH_BITS, NONE);
    std::vector<size_t> previous_ = std::vector(LZSS_RING_SIZE, NONE);
};

} // namespace

Bytes LzssEncode(ByteView data)
{
    Bytes stream;
    MatchFinder finder(data);
    size_t flagByte = 0;
    for (size_t at = 0, item = 0; at < data.size(); ++item) {
        if (item % 8 == 0) {
            flagByte = stream.size();
            stream.push_back(0);
        }
        Match match = finder.Longest(at);
        if (match.length < LZSS_MIN_MATCH) {
            match.length = 1;
            // A set bit means a plain byte, lowest bit first.
            stream[flagByte] |= 1 << item % 8;
            stream.push_back(data[at]);
        } else {
            const size_t position = (LZSS_RING_START + match.start) % LZSS_RING_SIZE;
            // Position 0x123 with two bytes beyond the shortest match gives 23 12.
            stream.push_back(static_cast<uint8_t>(position));
            stream.push_back(static_cast<uint8_t>(position >> 8 << 4 | (match.length - LZSS_MIN_MATCH)));
        }
        for (size_t i = 0; i < match.length; ++i)
            finder.Remember(at++);
    }
    return stream;
}

Bytes PackPicture(ByteView file)
{
    ByteWriter packed;
    packed.U32(file.size());
    packed.Append(LzssEncode(file));

    // A size that happens to begin with a BMP's signature would pass for a plain file. Readers ignore a spare
    // byte.
    if (AsText(packed.Written()).starts_with("BM")) {
        // One byte more turns the B in the size's lowest byte into a C, so this recurs only once.
        Bytes longer(file.begin(), file.end());
        longer.push_back(0);
        return PackPicture(longer);
    }
    return packed.Written();
}

} // namespace velto::authoring
