// CScope: what a script block's conditions, weights and effects are evaluated in. The script framework
// gives it its objects (the root, from and current character, title and province); until then it is a
// token that callers pass through to the blocks.
#pragma once

class CScope
{
};
