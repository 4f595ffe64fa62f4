/*
 * Joins two test chunks by running the game's own connection step once for each of five connect
 * indices, from Left2 across to Right2.
 */
#include "RoadTestSupport.h"

#include "game/road/SplineHelper.h"

namespace RoadTest {

void ConnectChunks(const TestChunk& first, const TestChunk& next)
{
    for (auto index : {SplineHelper::ConnectChunkIndex::Left2, SplineHelper::ConnectChunkIndex::Left,
                       SplineHelper::ConnectChunkIndex::Center, SplineHelper::ConnectChunkIndex::Right,
                       SplineHelper::ConnectChunkIndex::Right2})
        SplineHelper::ConnectChunk(*first.chunk, *next.chunk, index);
}

} // namespace RoadTest
