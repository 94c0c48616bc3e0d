#pragma once
// The ticket plug-in bridge: the four calls the options page and the preview make, with the
// resource library's names and arguments, on our own plug-in format (TicketPlugin.h). Each
// uses the plug-in as last read from its file while the file is unchanged
// (TicketPluginCache.h), so an edited plug-in shows at the next call.

#include "ticket/TicketPlugin.h"

class QComboBox;
class QImage;
class QPlainTextEdit;

// Fills `info` from the plug-in at `path`: non-zero when it is a ticket plug-in, 0 (and `info`
// untouched) otherwise. Why a file is not a plug-in is logged (category fareboard.ticket).
qint32 LM4_GetPlgInfo(const QString& path, ticket::PlgInfo& info);
// Writes the plug-in's notes into `box`; non-zero when it could.
qint32 LM4_SetPlgComment(const QString& path, QPlainTextEdit* box);
// Appends the plug-in's company names to `list`; non-zero when it could.
qint32 LM4_SetCorpAddList(const QString& path, QComboBox* list);
// Draws the ticket for the arguments onto `picture` (already cleared); non-zero when drawn.
qint32 LM4_DrawSeiriken(const QString& path, QImage& picture, const QString& stopName,
                        const QString& date, const QString& time, qint32 route, qint16 ticketNo,
                        qint16 stopIndex, qint32 company);
