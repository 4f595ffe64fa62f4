/*
 * Joins each of the five lanes of one chunk to the same lane of the next, with one
 * SplineHelper::ConnectChunk call per lane index.
 */
#include "RoadTestSupport.h"

#include "level/road/SplineHelper.h"

namespace RoadTest {

void ConnectChunks(const Chunk& first, const Chunk& next)
{
    for (auto index : {SplineHelper::ConnectChunkIndex::Left2, SplineHelper::ConnectChunkIndex::Left,
                       SplineHelper::ConnectChunkIndex::Center, SplineHelper::ConnectChunkIndex::Right,
                       SplineHelper::ConnectChunkIndex::Right2})
        SplineHelper::ConnectChunk(first, next, index);
}

} // namespace RoadTest
